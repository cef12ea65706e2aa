#include "browser/DefaultBrowser.h"

#include <windows.h>

#include <optional>

#include "browser/BrowserRegistration.h"
#include "browser/EarlierTakeover.h"
#include "browser/ShellClasses.h"
#include "toolkit/Error.h"
#include "toolkit/ModulePath.h"
#include "toolkit/ProcessUser.h"
#include "toolkit/Text.h"

namespace browser {

namespace {

using toolkit::KeyAccess;
using toolkit::RegistryCursor;
using toolkit::RegistryData;

// A class's record in the backup: its default verb as the user's layer held it
// (missing when there was none), and what existed of the class there. The
// second is written last: a record without it is not complete, and a takeover
// changes a class only once its record is.
constexpr char kRecordVerb[] = "Verb";
constexpr char kRecordExisted[] = "Existed";
enum Existed : DWORD { kNothing = 0, kClassKey = 1, kShellKey = 2 };

struct ClassRecord {
    DWORD existed;
    std::optional<RegistryData> verb;
};

std::string BackupKey(const std::string& baseKey, const std::string& appName) {
    return baseKey + "\\" + appName + "\\DefaultSettings";
}
std::string ClassKey(const std::string& name) {
    return kClassesKey + name;
}
std::string ShellKey(const std::string& name) {
    return ClassKey(name) + "\\shell";
}

// Deletes path's subkey child when it holds nothing; true when an empty one
// stays there all the same (the deletion is silent when refused).
bool EmptyKeyStays(RegistryCursor& cursor, const std::string& path, const std::string& child) {
    auto empty = [&] { return cursor.OpenKey(path + "\\" + child, KeyAccess::Read) && cursor.IsEmpty(); };
    if (empty() && cursor.OpenKey(path, KeyAccess::Write)) cursor.DeleteKey(child);
    const bool stays = empty();
    cursor.CloseKey();
    return stays;
}

// One takeover or restore of the user's layer, with its backup key.
class UserLayer {
public:
    UserLayer(const std::string& baseKey, const std::string& appName, toolkit::Registry& registry)
        : registry_(registry), appName_(appName), backupKey_(BackupKey(baseKey, appName)) {}

    // Opens the backup key, creating it when asked; false when it cannot.
    bool OpenBackup(KeyAccess access) { return backup_.OpenKey(backupKey_, access); }
    void TakeOver();
    void PutBack();

private:
    std::optional<ClassRecord> ReadRecord(const std::string& name);
    void WriteRecord(const std::string& name);
    void PutBackClass(const std::string& name);

    toolkit::Registry& registry_;
    const std::string appName_;
    const std::string backupKey_;
    RegistryCursor backup_{HKEY_CURRENT_USER, registry_};
    RegistryCursor cursor_{HKEY_CURRENT_USER, registry_};
};

std::optional<ClassRecord> UserLayer::ReadRecord(const std::string& name) {
    RegistryCursor record(HKEY_CURRENT_USER, registry_);
    if (!record.OpenKey(ClassRecordKey(backupKey_, name), KeyAccess::Read)) return std::nullopt;
    std::optional<RegistryData> existed = record.ReadData(kRecordExisted);
    if (!existed || existed->type != REG_DWORD || existed->bytes.size() != sizeof(DWORD)) return std::nullopt;
    DWORD value = 0;
    existed->bytes.copy(reinterpret_cast<char*>(&value), sizeof value);
    return ClassRecord{value, record.ReadData(kRecordVerb)};
}

void UserLayer::WriteRecord(const std::string& name) {
    DWORD existed = kNothing;
    std::optional<RegistryData> verb;
    if (cursor_.OpenKey(ClassKey(name), KeyAccess::Read)) existed = kClassKey;
    if (cursor_.OpenKey(ShellKey(name), KeyAccess::Read)) {
        existed = kShellKey;
        verb = cursor_.ReadData("");
    }
    cursor_.CloseKey();
    RegistryCursor record(HKEY_CURRENT_USER, registry_);
    if (!record.OpenKey(ClassRecordKey(backupKey_, name), KeyAccess::Create))
        throw toolkit::Error(toolkit::FormatMessageText("Failed to set data for '%s'", name));
    if (verb)
        record.WriteData(kRecordVerb, *verb);
    else
        record.RemoveValue(kRecordVerb);
    record.WriteData(kRecordExisted, {REG_DWORD, std::string(reinterpret_cast<const char*>(&existed), sizeof existed)});
}

void UserLayer::TakeOver() {
    const std::string command = BrowserCommandLine(toolkit::ModulePath());
    // Per class: the record is complete before the default verb changes, and
    // the default verb changes before the verb's command exists.
    for (const std::string& name : BrowserClasses(registry_)) {
        // The shell needs the verb as text; one that is not raises here, before the class changes.
        ReadMergedDefault(name + "\\shell", registry_);
        // A record left by a run that was never restored still holds what the user had.
        if (!ReadRecord(name)) WriteRecord(name);
        SetDefault(cursor_, ShellKey(name), appName_);
        SetDefault(cursor_, ShellKey(name) + "\\" + appName_ + "\\command", command);
    }
    // The per-user Start-menu choice is taken over only where the user has a clients key.
    if (!cursor_.OpenKey(kClientsKey, KeyAccess::Write)) return;
    if (std::optional<RegistryData> client = cursor_.ReadData("")) {
        if (!StillOurs(cursor_, kClientsKey, appName_)) backup_.WriteData(kUserMenuInternet, *client);
    } else {
        // A per-user choice saved by an earlier run is not this user's now.
        backup_.RemoveValue(kUserMenuInternet);
    }
    SetDefault(cursor_, kClientsKey, appName_);
    WriteClient(cursor_, appName_);
}

// Only what still names the program is rewritten, so what another program or
// the user chose since stays; what the takeover created goes. The record goes
// last, once nothing of the takeover is left: until then the next start finds
// it and tries again.
void UserLayer::PutBackClass(const std::string& name) {
    std::optional<ClassRecord> record = ReadRecord(name);
    if (StillOurs(cursor_, ShellKey(name), appName_) && cursor_.OpenKey(ShellKey(name), KeyAccess::Write)) {
        if (record && record->verb)
            cursor_.WriteData("", *record->verb);
        else
            cursor_.RemoveValue("");
    }
    RemoveOwnKey(cursor_, ShellKey(name), appName_);
    if (!record) return;
    const bool shellStays = record->existed < kShellKey && EmptyKeyStays(cursor_, ClassKey(name), "shell");
    const bool classStays = record->existed < kClassKey && EmptyKeyStays(cursor_, kClassesKey, name);
    if (shellStays || classStays || NamedOrOwned(cursor_, ShellKey(name), appName_)) return;
    backup_.DeleteKey(name);
}

void UserLayer::PutBack() {
    std::vector<std::string> classes = BrowserClasses(registry_);
    // A class recorded by an interrupted run may no longer be one the shell uses.
    if (backup_.CurrentKey())
        for (const std::string& recorded : backup_.SubkeyNames()) classes.push_back(recorded);
    for (const std::string& name : classes) PutBackClass(name);
    // Without this version's backup, a per-user client naming the program is an
    // earlier version's, which put the user's choice into a backup of its own.
    if (backup_.CurrentKey() && StillOurs(cursor_, kClientsKey, appName_) &&
        cursor_.OpenKey(kClientsKey, KeyAccess::Write)) {
        // Without a saved per-user choice the user had none: the machine-wide one applies again.
        if (std::optional<RegistryData> client = backup_.ReadData(kUserMenuInternet))
            cursor_.WriteData("", *client);
        else
            cursor_.RemoveValue("");
    }
    RemoveOwnKey(cursor_, kClientsKey, appName_);
}

// Whether any part of this version's takeover is still in place: a class
// record, a default verb or the per-user client naming the program, or one of
// its own keys. Only reads.
bool TakeoverLeftBehind(const std::string& backupKey, const std::string& appName, toolkit::Registry& registry) {
    RegistryCursor cursor(HKEY_CURRENT_USER, registry);
    const bool backedUp = cursor.OpenKey(backupKey, KeyAccess::Read);
    if (backedUp && !cursor.SubkeyNames().empty()) return true;
    for (const std::string& name : BrowserClasses(registry))
        if (NamedOrOwned(cursor, ShellKey(name), appName)) return true;
    return backedUp && NamedOrOwned(cursor, kClientsKey, appName);
}

// The name of this user's takeover mutex. Every session sees it; other users'
// copies have mutexes of their own, since their takeovers are their own.
std::wstring TakeoverMutexName() {
    const std::wstring name = L"Global\\Cardbridge.DefaultBrowserTakeover";
    const std::string user = toolkit::ProcessUser(::GetCurrentProcess());
    return user.empty() ? name : name + L"." + toolkit::WideText(user);
}

// Owns the takeover mutex; empty when a copy elsewhere owns it. A copy that
// ended without giving it up has left it abandoned, which owns it as well.
toolkit::UniqueOwnedMutex OwnTakeoverMutex() {
    toolkit::UniqueKernelHandle mutex(::CreateMutexW(nullptr, FALSE, TakeoverMutexName().c_str()));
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
    UserLayer layer(baseKey, appName, registry);
    if (!layer.OpenBackup(KeyAccess::Create)) return false;
    try {
        layer.TakeOver();
    } catch (const toolkit::Error& error) {
        // Half a takeover would send the user's links to a program that is not
        // converting: what it changed goes back before the user hears of it.
        try {
            layer.PutBack();
        } catch (const toolkit::Error& undoError) {
            throw toolkit::Error(std::string(error.what()) + "\r\n" + undoError.what());
        }
        throw;
    }
    return true;
}

bool RestoreDefaultBrowser(const std::string& baseKey, const std::string& appName, toolkit::Registry& registry) {
    UserLayer layer(baseKey, appName, registry);
    // Without its backup (taken away during a run) the program's own keys and names still go.
    bool backedUp = layer.OpenBackup(KeyAccess::Write);
    layer.PutBack();
    return backedUp;
}

std::vector<std::string> RepairLeftoverTakeover(const std::string& baseKey, const std::string& appName,
                                                toolkit::Registry& registry) {
    toolkit::UniqueOwnedMutex lock = OwnTakeoverMutex();
    if (!lock) return {};
    // An earlier version's takeover first: it also saved the per-user client, in its machine-wide backup.
    std::vector<std::string> left = RepairEarlierTakeover(BackupKey(baseKey, appName), appName, registry);
    // Until that is all back, this version's restore would take its verbs in the user's layer for its own
    // and remove them: the next start tries again.
    if (EarlierTakeoverInUserLayer(BackupKey(baseKey, appName), appName, registry)) return left;
    try {
        if (TakeoverLeftBehind(BackupKey(baseKey, appName), appName, registry))
            RestoreDefaultBrowser(baseKey, appName, registry);
    } catch (const toolkit::Error&) {
        // Silent by design: the program starts either way, and the next run's restore puts everything back.
    }
    return left;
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
