#include "browser/EarlierTakeover.h"

#include <windows.h>

#include <optional>

#include "browser/BrowserRegistration.h"
#include "browser/ShellClasses.h"
#include "toolkit/Error.h"

namespace browser {

namespace {

using toolkit::KeyAccess;
using toolkit::RegistryCursor;

struct DocumentClass {
    const char* name;
    // Written back when the saved default verb is missing or cannot be read.
    const char* fallbackVerb;
};
constexpr DocumentClass kClasses[] = {
    {"htmlfile", "opennew"}, {"htmfile", "opennew"}, {"http", "open"}, {"https", "open"}};
constexpr char kMenuInternet[] = "MenuInternet";
constexpr char kFallbackClient[] = "IEXPLORE.EXE";

std::string MachineShellKey(const DocumentClass& documentClass) {
    return kClassesKey + std::string(documentClass.name) + "\\shell";
}

// The saved value; nothing when it is missing or cannot be read.
std::optional<std::string> Saved(RegistryCursor& backup, const std::string& name) {
    if (!backup.CurrentKey() || !backup.HasValue(name)) return std::nullopt;
    try {
        return backup.ReadString(name);
    } catch (const toolkit::Error&) {
        return std::nullopt;
    }
}

// The machine's places that still name the program. Only reads.
std::vector<std::string> MachinePlacesLeft(const std::string& appName, toolkit::Registry& registry) {
    RegistryCursor cursor(HKEY_LOCAL_MACHINE, registry);
    std::vector<std::string> left;
    for (const DocumentClass& documentClass : kClasses)
        if (NamedOrOwned(cursor, MachineShellKey(documentClass), appName))
            left.push_back("HKEY_LOCAL_MACHINE\\" + MachineShellKey(documentClass));
    if (NamedOrOwned(cursor, kClientsKey, appName)) left.push_back(std::string("HKEY_LOCAL_MACHINE\\") + kClientsKey);
    return left;
}

// Writes the saved value back where path still names the program, and removes
// the program's own key below it. A place this user may not write stays.
void PutBackPlace(RegistryCursor& cursor, const std::string& path, const std::string& saved,
                  const std::string& appName) {
    try {
        if (StillOurs(cursor, path, appName) && cursor.OpenKey(path, KeyAccess::Write)) cursor.WriteString("", saved);
        RemoveOwnKey(cursor, path, appName);
    } catch (const toolkit::Error&) {
        // Refused: the place is reported as left.
    }
    cursor.CloseKey();
}

// The earlier version saved the per-user Start-menu choice in its machine-wide
// backup. A per-user client naming the program is the earlier version's only
// for a user this version never took over: this version's takeover writes its
// own backup first.
bool EarlierUserClientLeft(const std::string& backupKey, const std::string& appName, toolkit::Registry& registry) {
    RegistryCursor cursor(HKEY_CURRENT_USER, registry);
    return !cursor.OpenKey(backupKey, KeyAccess::Read) && StillOurs(cursor, kClientsKey, appName);
}

void PutBackUserClient(RegistryCursor& backup, toolkit::Registry& registry) {
    RegistryCursor cursor(HKEY_CURRENT_USER, registry);
    if (!cursor.OpenKey(kClientsKey, KeyAccess::Write)) return;
    if (std::optional<std::string> client = Saved(backup, kUserMenuInternet))
        cursor.WriteString("", *client);
    else
        cursor.RemoveValue("");
}

}  // namespace

std::vector<std::string> RepairEarlierTakeover(const std::string& backupKey, const std::string& appName,
                                               toolkit::Registry& registry) {
    const bool userClientLeft = EarlierUserClientLeft(backupKey, appName, registry);
    if (!userClientLeft && MachinePlacesLeft(appName, registry).empty()) return {};
    RegistryCursor backup(HKEY_LOCAL_MACHINE, registry);
    backup.OpenKey(backupKey, KeyAccess::Read);
    if (userClientLeft) {
        try {
            PutBackUserClient(backup, registry);
        } catch (const toolkit::Error&) {
            // Still named: the next start tries again.
        }
    }
    RegistryCursor cursor(HKEY_LOCAL_MACHINE, registry);
    for (const DocumentClass& documentClass : kClasses)
        PutBackPlace(cursor, MachineShellKey(documentClass),
                     Saved(backup, documentClass.name).value_or(documentClass.fallbackVerb), appName);
    PutBackPlace(cursor, kClientsKey, Saved(backup, kMenuInternet).value_or(kFallbackClient), appName);
    return MachinePlacesLeft(appName, registry);
}

std::string EarlierTakeoverMessage(const std::vector<std::string>& left) {
    std::string text =
        "An earlier version of Cardbridge is still registered as the web browser of every user of this "
        "computer, in:\r\n";
    for (const std::string& place : left) text += "    " + place + "\r\n";
    return text +
           "Windows does not let Cardbridge put the previous browser back there without administrator "
           "rights. Start Cardbridge once as administrator (right-click it and choose \"Run as "
           "administrator\") to put it back.";
}

}  // namespace browser
