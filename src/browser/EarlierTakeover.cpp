#include "browser/EarlierTakeover.h"

#include <windows.h>

#include <optional>

#include "browser/BrowserRegistration.h"
#include "browser/ClassRecord.h"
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

// The class's shell key, the same in the user's layer and the machine's.
std::string ShellKey(const DocumentClass& documentClass) {
    return kClassesKey + std::string(documentClass.name) + "\\shell";
}

// The saved value; nothing when it is missing or cannot be read.
std::optional<std::string> Saved(RegistryCursor& backup, const std::string& name) {
    if (!backup.CurrentKey()) return std::nullopt;
    return toolkit::TextOf(backup.ReadData(name));
}

// The machine's places that still name the program. Only reads.
std::vector<std::string> MachinePlacesLeft(const std::string& appName, toolkit::Registry& registry) {
    RegistryCursor cursor(HKEY_LOCAL_MACHINE, registry);
    std::vector<std::string> left;
    for (const DocumentClass& documentClass : kClasses)
        if (NamedOrOwned(cursor, ShellKey(documentClass), appName))
            left.push_back("HKEY_LOCAL_MACHINE\\" + ShellKey(documentClass));
    if (NamedOrOwned(cursor, kClientsKey, appName)) left.push_back(std::string("HKEY_LOCAL_MACHINE\\") + kClientsKey);
    return left;
}

// The classes whose default verb in the user's layer names the program while
// this version holds no record of them: an earlier version wrote the verb
// through HKEY_CLASSES_ROOT, and Windows stores a value written there in the
// user's layer where the key exists there. This version records a class before
// it names the program in it. Only reads.
std::vector<const DocumentClass*> UserClassesLeft(const std::string& backupKey, const std::string& appName,
                                                  toolkit::Registry& registry) {
    std::vector<const DocumentClass*> left;
    // An earlier version always left something machine-wide: its backup, and its
    // verb's own key (a new key written through HKEY_CLASSES_ROOT lands in the
    // machine's layer). Without either, such a verb is this version's, whose
    // record was lost, and this version's restore puts it back.
    RegistryCursor machine(HKEY_LOCAL_MACHINE, registry);
    if (!machine.OpenKey(backupKey, KeyAccess::Read) && MachinePlacesLeft(appName, registry).empty()) return left;
    RegistryCursor cursor(HKEY_CURRENT_USER, registry);
    for (const DocumentClass& documentClass : kClasses)
        if (StillOurs(cursor, ShellKey(documentClass), appName) &&
            !cursor.OpenKey(ClassRecordKey(backupKey, documentClass.name), KeyAccess::Read))
            left.push_back(&documentClass);
    return left;
}

// Writes the saved value back where path still names the program, and removes
// the program's own key below it. A place this user may not write stays: a
// machine's place is reported as left, and the next start tries again.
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

bool EarlierTakeoverInUserLayer(const std::string& backupKey, const std::string& appName,
                                toolkit::Registry& registry) {
    return EarlierUserClientLeft(backupKey, appName, registry) ||
           !UserClassesLeft(backupKey, appName, registry).empty();
}

std::vector<std::string> RepairEarlierTakeover(const std::string& backupKey, const std::string& appName,
                                               toolkit::Registry& registry) {
    const bool userClientLeft = EarlierUserClientLeft(backupKey, appName, registry);
    const std::vector<const DocumentClass*> userClasses = UserClassesLeft(backupKey, appName, registry);
    if (!userClientLeft && userClasses.empty() && MachinePlacesLeft(appName, registry).empty()) return {};
    RegistryCursor backup(HKEY_LOCAL_MACHINE, registry);
    backup.OpenKey(backupKey, KeyAccess::Read);
    if (userClientLeft) {
        try {
            PutBackUserClient(backup, registry);
        } catch (const toolkit::Error&) {
            // Still named: the next start tries again.
        }
    }
    // Written back, never removed: the verb was the user's before the earlier version named itself there.
    RegistryCursor user(HKEY_CURRENT_USER, registry);
    for (const DocumentClass* documentClass : userClasses)
        PutBackPlace(user, ShellKey(*documentClass),
                     Saved(backup, documentClass->name).value_or(documentClass->fallbackVerb), appName);
    RegistryCursor cursor(HKEY_LOCAL_MACHINE, registry);
    for (const DocumentClass& documentClass : kClasses)
        PutBackPlace(cursor, ShellKey(documentClass),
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
