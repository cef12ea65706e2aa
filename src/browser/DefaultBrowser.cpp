#include "browser/DefaultBrowser.h"

#include "toolkit/Error.h"

#include <windows.h>

namespace browser {

namespace {

using toolkit::RegistryCursor;

struct DocumentClass {
    const char* name;
    // Written back when the saved default verb cannot be read.
    const char* fallbackVerb;
};
constexpr DocumentClass kClasses[] = {
    {"htmlfile", "opennew"}, {"htmfile", "opennew"}, {"http", "open"}, {"https", "open"}};

constexpr char kClientsKey[] = "software\\clients\\startmenuinternet\\";
constexpr char kMenuInternet[] = "MenuInternet";
constexpr char kFallbackClient[] = "IEXPLORE.EXE";

std::string BackupKey(const std::string& baseKey, const std::string& appName) {
    return baseKey + "\\" + appName + "\\DefaultSettings";
}
std::string ShellKey(const DocumentClass& documentClass) {
    return std::string(documentClass.name) + "\\shell\\";
}
std::string ClientKey(const std::string& appName) {
    return kClientsKey + appName;
}

std::string ProgramPath() {
    std::string path(MAX_PATH, '\0');
    for (;;) {
        DWORD length = ::GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) throw toolkit::Error(toolkit::SystemErrorText(::GetLastError()));
        if (length < path.size()) return path.substr(0, length);
        path.resize(path.size() * 2);
    }
}

// Verb and client names compare without regard to case, as the registry does.
bool NamesProgram(const std::string& value, const std::string& appName) {
    return ::lstrcmpiA(value.c_str(), appName.c_str()) == 0;
}

// A default value that is not text names nothing.
bool DefaultNamesProgram(RegistryCursor& cursor, const std::string& appName) {
    try {
        return NamesProgram(cursor.ReadString(""), appName);
    } catch (const toolkit::Error&) {
        return false;
    }
}

void SetDefault(RegistryCursor& cursor, const std::string& path, bool canCreate, const std::string& value) {
    if (cursor.OpenKey(path, canCreate)) cursor.WriteString("", value);
    cursor.CloseKey();
}

// Saves the default value of path as backup value name and puts appName in its place.
void SaveAndReplace(RegistryCursor& cursor, const std::string& path, RegistryCursor& backup, const std::string& name,
                    const std::string& appName) {
    if (cursor.OpenKey(path, true)) {
        std::string current = cursor.ReadString("");
        // Our own name is current only when an earlier run was never restored:
        // the backup then still holds the user's choice, and must keep it.
        if (!NamesProgram(current, appName)) backup.WriteString(name, current);
        cursor.WriteString("", appName);
    }
    cursor.CloseKey();
}

std::string SavedOr(RegistryCursor& backup, const std::string& name, const std::string& fallback) {
    try {
        return backup.ReadString(name);
    } catch (const toolkit::Error&) {
        return fallback;
    }
}

// The default value of path; otherwise when it cannot be read as text.
std::string CurrentDefault(RegistryCursor& cursor, const std::string& path, const std::string& otherwise) {
    if (!cursor.OpenKey(path, false)) return otherwise;
    try {
        return cursor.ReadString("");
    } catch (const toolkit::Error&) {
        return otherwise;
    }
}

enum class RestoreScope { Everything, WhereStillOurs };

// WhereStillOurs (the start-up repair) creates no key and rewrites only the
// values that still name the program, so it never undoes what another
// program or the user chose since.
bool Restore(const std::string& baseKey, const std::string& appName, toolkit::Registry& registry, RestoreScope scope) {
    RegistryCursor backup(HKEY_LOCAL_MACHINE, registry);
    if (!backup.OpenKey(BackupKey(baseKey, appName), true)) return false;
    const bool everything = scope == RestoreScope::Everything;
    RegistryCursor cursor(HKEY_CLASSES_ROOT, registry);
    auto putBack = [&](const std::string& path, const std::string& text) {
        if (cursor.OpenKey(path, everything) && (everything || DefaultNamesProgram(cursor, appName)))
            cursor.WriteString("", text);
        cursor.CloseKey();
    };
    auto removeOwnKey = [&](const std::string& path) {
        if (cursor.OpenKey(path, false)) cursor.DeleteKey(appName);
        cursor.CloseKey();
    };

    for (const DocumentClass& documentClass : kClasses) {
        putBack(ShellKey(documentClass), SavedOr(backup, documentClass.name, documentClass.fallbackVerb));
        removeOwnKey(ShellKey(documentClass));
    }
    cursor.SetRootKey(HKEY_LOCAL_MACHINE);
    const std::string savedClient = SavedOr(backup, kMenuInternet, kFallbackClient);
    putBack(kClientsKey, savedClient);
    removeOwnKey(kClientsKey);
    // The takeover changes the per-user choice before it saves the machine-wide
    // one, so a run stopped in between has saved nothing for it yet: the repair
    // gives it the machine-wide choice as that now stands.
    const std::string userClient = everything ? savedClient : CurrentDefault(cursor, kClientsKey, savedClient);
    cursor.SetRootKey(HKEY_CURRENT_USER);
    putBack(kClientsKey, userClient);
    return true;
}

// Whether any part of the program's registration is still in place: a default
// verb or Start-menu client naming it, or one of its own verb or client keys.
bool TakeoverLeftBehind(const std::string& appName, toolkit::Registry& registry) {
    RegistryCursor cursor(HKEY_CLASSES_ROOT, registry);
    auto namedOrOwned = [&](const std::string& path) {
        if (cursor.OpenKey(path, false) && DefaultNamesProgram(cursor, appName)) return true;
        return cursor.OpenKey(path + appName, false);
    };
    for (const DocumentClass& documentClass : kClasses)
        if (namedOrOwned(ShellKey(documentClass))) return true;
    cursor.SetRootKey(HKEY_LOCAL_MACHINE);
    if (namedOrOwned(kClientsKey)) return true;
    cursor.SetRootKey(HKEY_CURRENT_USER);
    return cursor.OpenKey(kClientsKey, false) && DefaultNamesProgram(cursor, appName);
}

}  // namespace

std::string BrowserCommandLine(const std::string& programPath) {
    return "\"" + programPath + "\" \"%1\"";
}

std::string BrowserIconReference(const std::string& programPath) {
    return programPath + ",0";
}

bool TakeOverDefaultBrowser(const std::string& baseKey, const std::string& appName, toolkit::Registry& registry) {
    RegistryCursor backup(HKEY_LOCAL_MACHINE, registry);
    if (!backup.OpenKey(BackupKey(baseKey, appName), true)) return false;
    RegistryCursor cursor(HKEY_CLASSES_ROOT, registry);
    // Per class: the backup is written before the default verb changes, and the
    // default verb changes before the verb's command exists.
    for (const DocumentClass& documentClass : kClasses) {
        SaveAndReplace(cursor, ShellKey(documentClass), backup, documentClass.name, appName);
        SetDefault(cursor, ShellKey(documentClass) + appName + "\\command\\", true, BrowserCommandLine(ProgramPath()));
    }
    // The per-user choice is taken over only where the user has one, and never saved.
    cursor.SetRootKey(HKEY_CURRENT_USER);
    SetDefault(cursor, kClientsKey, false, appName);
    cursor.SetRootKey(HKEY_LOCAL_MACHINE);
    SaveAndReplace(cursor, kClientsKey, backup, kMenuInternet, appName);
    SetDefault(cursor, ClientKey(appName), true, appName);
    SetDefault(cursor, ClientKey(appName) + "\\DefaultIcon", true, BrowserIconReference(ProgramPath()));
    SetDefault(cursor, ClientKey(appName) + "\\shell\\open\\command\\", true, BrowserCommandLine(ProgramPath()));
    return true;
}

bool RestoreDefaultBrowser(const std::string& baseKey, const std::string& appName, toolkit::Registry& registry) {
    return Restore(baseKey, appName, registry, RestoreScope::Everything);
}

bool RepairLeftoverTakeover(const std::string& baseKey, const std::string& appName, toolkit::Registry& registry) {
    try {
        return TakeoverLeftBehind(appName, registry) &&
               Restore(baseKey, appName, registry, RestoreScope::WhereStillOurs);
    } catch (const toolkit::Error&) {
        // Silent by design: the program starts either way, and the next run's restore puts everything back.
        return false;
    }
}

}  // namespace browser
