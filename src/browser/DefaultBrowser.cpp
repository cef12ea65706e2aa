#include "browser/DefaultBrowser.h"

#include "toolkit/Error.h"
#include "toolkit/Text.h"

#include <windows.h>
#include <optional>

namespace browser {

namespace {

using toolkit::RegistryCursor;

struct DocumentClass {
    const char* name;
    // Written back when the saved default verb is missing or cannot be read.
    const char* fallbackVerb;
};
constexpr DocumentClass kClasses[] = {
    {"htmlfile", "opennew"}, {"htmfile", "opennew"}, {"http", "open"}, {"https", "open"}};

constexpr char kClientsKey[] = "software\\clients\\startmenuinternet\\";
constexpr char kMenuInternet[] = "MenuInternet";
// The per-user Start-menu client; missing from the backup when the user had none.
constexpr char kUserMenuInternet[] = "UserMenuInternet";
constexpr char kFallbackClient[] = "IEXPLORE.EXE";
// Machine-wide, so that copies in every session see it.
constexpr char kTakeoverMutexName[] = "Global\\Cardbridge.DefaultBrowserTakeover";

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
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) throw toolkit::Error(toolkit::SystemErrorText(::GetLastError()));
        if (length < path.size()) return toolkit::NarrowText(path.substr(0, length));
        path.resize(path.size() * 2);
    }
}

// Verb and client names compare without regard to case, as the registry does.
bool NamesProgram(const std::string& value, const std::string& appName) {
    return ::lstrcmpiA(value.c_str(), appName.c_str()) == 0;
}

// Whether path opens and its default value names the program; a value that is
// not text names nothing.
bool StillOurs(RegistryCursor& cursor, const std::string& path, const std::string& appName) {
    if (!cursor.OpenKey(path, false)) return false;
    try {
        return NamesProgram(cursor.ReadString(""), appName);
    } catch (const toolkit::Error&) {
        return false;
    }
}

// The backup value name; nothing when it is missing or cannot be read.
std::optional<std::string> Saved(RegistryCursor& backup, const std::string& name) {
    if (!backup.HasValue(name)) return std::nullopt;
    try {
        return backup.ReadString(name);
    } catch (const toolkit::Error&) {
        return std::nullopt;
    }
}

// Removes value name of the open key; one that stays raises as a failed write does.
void RemoveValue(RegistryCursor& cursor, const std::string& name) {
    if (!cursor.DeleteValue(name) && cursor.HasValue(name))
        throw toolkit::Error(toolkit::FormatMessageText("Failed to set data for '%s'", name));
}

void SetDefault(RegistryCursor& cursor, const std::string& path, bool canCreate, const std::string& value) {
    if (cursor.OpenKey(path, canCreate)) cursor.WriteString("", value);
    cursor.CloseKey();
}

// Saves the open key's default value as backup value name and puts appName in
// its place. Our own name is current only when an earlier run was never
// restored: the backup then still holds the user's choice, and keeps it.
void SaveAndReplace(RegistryCursor& cursor, RegistryCursor& backup, const std::string& name,
                    const std::string& appName) {
    std::string current = cursor.ReadString("");
    if (!NamesProgram(current, appName)) backup.WriteString(name, current);
    cursor.WriteString("", appName);
}

void TakeOver(RegistryCursor& backup, const std::string& appName, toolkit::Registry& registry) {
    RegistryCursor cursor(HKEY_CLASSES_ROOT, registry);
    // Per class: the backup is written before the default verb changes, and the
    // default verb changes before the verb's command exists.
    for (const DocumentClass& documentClass : kClasses) {
        if (cursor.OpenKey(ShellKey(documentClass), true)) SaveAndReplace(cursor, backup, documentClass.name, appName);
        cursor.CloseKey();
        SetDefault(cursor, ShellKey(documentClass) + appName + "\\command\\", true, BrowserCommandLine(ProgramPath()));
    }
    // The per-user choice is taken over only where the user has a clients key.
    cursor.SetRootKey(HKEY_CURRENT_USER);
    if (cursor.OpenKey(kClientsKey, false)) {
        if (cursor.HasValue("")) {
            SaveAndReplace(cursor, backup, kUserMenuInternet, appName);
        } else {
            // A per-user choice saved by an earlier run is not this user's now.
            RemoveValue(backup, kUserMenuInternet);
            cursor.WriteString("", appName);
        }
    }
    cursor.SetRootKey(HKEY_LOCAL_MACHINE);
    if (cursor.OpenKey(kClientsKey, true)) SaveAndReplace(cursor, backup, kMenuInternet, appName);
    cursor.CloseKey();
    SetDefault(cursor, ClientKey(appName), true, appName);
    SetDefault(cursor, ClientKey(appName) + "\\DefaultIcon", true, BrowserIconReference(ProgramPath()));
    SetDefault(cursor, ClientKey(appName) + "\\shell\\open\\command\\", true, BrowserCommandLine(ProgramPath()));
}

// Rewrites only the values that still name the program, so it never undoes
// what another program or the user chose since. A value whose saved one is
// missing or unreadable gets its class's usual one.
void PutBack(RegistryCursor& backup, const std::string& appName, toolkit::Registry& registry) {
    RegistryCursor cursor(HKEY_CLASSES_ROOT, registry);
    auto removeOwnKey = [&](const std::string& path) {
        if (cursor.OpenKey(path, false)) cursor.DeleteKey(appName);
        cursor.CloseKey();
    };
    for (const DocumentClass& documentClass : kClasses) {
        if (StillOurs(cursor, ShellKey(documentClass), appName))
            cursor.WriteString("", Saved(backup, documentClass.name).value_or(documentClass.fallbackVerb));
        removeOwnKey(ShellKey(documentClass));
    }
    cursor.SetRootKey(HKEY_LOCAL_MACHINE);
    if (StillOurs(cursor, kClientsKey, appName))
        cursor.WriteString("", Saved(backup, kMenuInternet).value_or(kFallbackClient));
    removeOwnKey(kClientsKey);
    // Without a saved per-user choice the user had none: the machine-wide one applies again.
    cursor.SetRootKey(HKEY_CURRENT_USER);
    if (StillOurs(cursor, kClientsKey, appName)) {
        if (auto userClient = Saved(backup, kUserMenuInternet))
            cursor.WriteString("", *userClient);
        else
            RemoveValue(cursor, "");
    }
}

// Whether any part of the program's registration is still in place: a default
// verb or Start-menu client naming it, or one of its own verb or client keys.
bool TakeoverLeftBehind(const std::string& appName, toolkit::Registry& registry) {
    RegistryCursor cursor(HKEY_CLASSES_ROOT, registry);
    auto namedOrOwned = [&](const std::string& path) {
        return StillOurs(cursor, path, appName) || cursor.OpenKey(path + appName, false);
    };
    for (const DocumentClass& documentClass : kClasses)
        if (namedOrOwned(ShellKey(documentClass))) return true;
    cursor.SetRootKey(HKEY_LOCAL_MACHINE);
    if (namedOrOwned(kClientsKey)) return true;
    cursor.SetRootKey(HKEY_CURRENT_USER);
    return StillOurs(cursor, kClientsKey, appName);
}

// Owns the takeover mutex; empty when a copy elsewhere owns it. A copy that
// ended without giving it up has left it abandoned, which owns it as well.
toolkit::UniqueOwnedMutex OwnTakeoverMutex() {
    toolkit::UniqueKernelHandle mutex(::CreateMutexA(nullptr, FALSE, kTakeoverMutexName));
    // A mutex that cannot even be opened exists, made by another user's copy.
    if (!mutex) return {};
    DWORD wait = ::WaitForSingleObject(mutex.get(), 0);
    if (wait != WAIT_OBJECT_0 && wait != WAIT_ABANDONED) return {};
    return toolkit::UniqueOwnedMutex(mutex.release());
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
    try {
        TakeOver(backup, appName, registry);
    } catch (const toolkit::Error& error) {
        // Half a takeover would send the user's links to a program that is not
        // converting: what it changed goes back before the user hears of it.
        try {
            PutBack(backup, appName, registry);
        } catch (const toolkit::Error& undoError) {
            throw toolkit::Error(std::string(error.what()) + "\r\n" + undoError.what());
        }
        throw;
    }
    return true;
}

bool RestoreDefaultBrowser(const std::string& baseKey, const std::string& appName, toolkit::Registry& registry) {
    RegistryCursor backup(HKEY_LOCAL_MACHINE, registry);
    // Without its backup (taken away during a run) the registration still goes back, to the usual values.
    bool backedUp = backup.OpenKey(BackupKey(baseKey, appName), false);
    PutBack(backup, appName, registry);
    return backedUp;
}

bool RepairLeftoverTakeover(const std::string& baseKey, const std::string& appName, toolkit::Registry& registry) {
    toolkit::UniqueOwnedMutex lock = OwnTakeoverMutex();
    if (!lock) return false;
    try {
        if (!TakeoverLeftBehind(appName, registry)) return false;
        RestoreDefaultBrowser(baseKey, appName, registry);
        return true;
    } catch (const toolkit::Error&) {
        // Silent by design: the program starts either way, and the next run's restore puts everything back.
        return false;
    }
}

void DefaultBrowserTakeover::Begin() {
    // Owned by a copy elsewhere: this run goes on, as it would without the mutex.
    lock_ = OwnTakeoverMutex();
    try {
        inForce_ = TakeOverDefaultBrowser(kProductBaseKey, kApplicationName, registry_);
    } catch (...) {
        lock_.reset();
        throw;
    }
    if (!inForce_) lock_.reset();
}

void DefaultBrowserTakeover::End() {
    if (!inForce_) return;
    inForce_ = false;
    toolkit::UniqueOwnedMutex lock = std::move(lock_);
    RestoreDefaultBrowser(kProductBaseKey, kApplicationName, registry_);
}

}  // namespace browser
