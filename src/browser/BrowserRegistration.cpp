#include "browser/BrowserRegistration.h"

#include <windows.h>

#include "browser/DefaultBrowser.h"
#include "toolkit/Error.h"
#include "toolkit/ModulePath.h"

namespace browser {

using toolkit::KeyAccess;
using toolkit::RegistryCursor;

std::string ClassRecordKey(const std::string& backupKey, const std::string& name) {
    return backupKey + "\\" + name;
}

bool StillOurs(RegistryCursor& cursor, const std::string& path, const std::string& appName) {
    if (!cursor.OpenKey(path, KeyAccess::Read)) return false;
    try {
        // Verb and client names compare without regard to case, as the registry does.
        return ::lstrcmpiA(cursor.ReadString("").c_str(), appName.c_str()) == 0;
    } catch (const toolkit::Error&) {
        return false;
    }
}

bool NamedOrOwned(RegistryCursor& cursor, const std::string& path, const std::string& appName) {
    return StillOurs(cursor, path, appName) || cursor.OpenKey(path + "\\" + appName, KeyAccess::Read);
}

void SetDefault(RegistryCursor& cursor, const std::string& path, const std::string& value) {
    if (cursor.OpenKey(path, KeyAccess::Create)) cursor.WriteString("", value);
    cursor.CloseKey();
}

void RemoveOwnKey(RegistryCursor& cursor, const std::string& path, const std::string& appName) {
    if (cursor.OpenKey(path + "\\" + appName, KeyAccess::Read) && cursor.OpenKey(path, KeyAccess::Write))
        cursor.DeleteKey(appName);
    cursor.CloseKey();
}

void WriteClient(RegistryCursor& cursor, const std::string& appName) {
    const std::string client = std::string(kClientsKey) + "\\" + appName;
    SetDefault(cursor, client, appName);
    SetDefault(cursor, client + "\\DefaultIcon", BrowserIconReference(toolkit::ModulePath()));
    SetDefault(cursor, client + "\\shell\\open\\command", BrowserCommandLine(toolkit::ModulePath()));
}

}  // namespace browser
