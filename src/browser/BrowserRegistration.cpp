/*
 * Reads and writes the program's browser registration through a RegistryCursor, and each helper
 * changes which key the cursor holds open. The reading helpers test whether a key's default value
 * names the program, or whether the key has the program's own subkey. The writing helpers create
 * keys and raise when a write is refused. WriteClient combines them to write the Start-menu
 * client's three keys.
 */
#include "browser/BrowserRegistration.h"

#include <windows.h>

#include "toolkit/Error.h"
#include "toolkit/ModulePath.h"

namespace browser {

using toolkit::KeyAccess;
using toolkit::RegistryCursor;

bool NamesTheProgram(const std::optional<toolkit::RegistryData>& value, const std::string& appName) {
    const std::optional<std::string> name = toolkit::TextOf(value);
    // A missing or non-text value gives no name, so the answer is false.
    return name && ::lstrcmpiA(name->c_str(), appName.c_str()) == 0;
}

bool StillOurs(RegistryCursor& cursor, const std::string& path, const std::string& appName) {
    // A key that does not open counts as not the program's.
    return cursor.OpenKey(path, KeyAccess::Read) && NamesTheProgram(cursor.ReadData(""), appName);
}

bool NamedOrOwned(RegistryCursor& cursor, const std::string& path, const std::string& appName) {
    return StillOurs(cursor, path, appName) || cursor.OpenKey(path + "\\" + appName, KeyAccess::Read);
}

void OpenToWrite(RegistryCursor& cursor, const std::string& path, KeyAccess access, const std::string& valueName) {
    if (!cursor.OpenKey(path, access))
        throw toolkit::Error(toolkit::FormatMessageText("Failed to set data for '%s'", valueName));
}

void SetDefault(RegistryCursor& cursor, const std::string& path, const std::string& value) {
    OpenToWrite(cursor, path, KeyAccess::Create, "");
    cursor.WriteString("", value);
    cursor.CloseKey();
}

void RemoveOwnKey(RegistryCursor& cursor, const std::string& path, const std::string& appName) {
    // Both opens must succeed: the first proves the subkey exists, and the second moves the cursor
    // to its parent so DeleteKey can remove the child by name.
    if (cursor.OpenKey(path + "\\" + appName, KeyAccess::Read) && cursor.OpenKey(path, KeyAccess::Read))
        cursor.DeleteKey(appName);
    cursor.CloseKey();
}

void WriteClient(RegistryCursor& cursor, const std::string& appName) {
    const std::string client = std::string(kClientsKey) + "\\" + appName;
    SetDefault(cursor, client, appName);
    SetDefault(cursor, client + "\\DefaultIcon", BrowserIconReference(toolkit::ModulePath()));
    SetDefault(cursor, client + "\\shell\\open\\command", BrowserCommandLine(toolkit::ModulePath()));
}

std::string BrowserCommandLine(const std::string& programPath) {
    // A program path of C:\p.exe gives "C:\p.exe" "%1", and the shell puts the address in place of
    // %1.
    return "\"" + programPath + "\" \"%1\"";
}

std::string BrowserIconReference(const std::string& programPath) {
    return programPath + ",0";
}

}  // namespace browser
