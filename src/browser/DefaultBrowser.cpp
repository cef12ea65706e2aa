#include "browser/DefaultBrowser.h"

#include <windows.h>

#include <optional>

#include "browser/BrowserRegistration.h"
#include "browser/ClassRecord.h"
#include "browser/EarlierTakeover.h"
#include "browser/ShellClasses.h"
#include "browser/TakeoverMutex.h"
#include "toolkit/Error.h"
#include "toolkit/ModulePath.h"

namespace browser {

namespace {

using toolkit::KeyAccess;
using toolkit::RegistryCursor;
using toolkit::RegistryData;

std::string ClassKey(const std::string& name) {
    return kClassesKey + name;
}
std::string ShellKey(const std::string& name) {
    return ClassKey(name) + "\\shell";
}

// Deletes path's subkey child when it holds nothing; true when no empty child
// is left there (the deletion is silent when refused).
bool LeavesNoEmptyKey(RegistryCursor& cursor, const std::string& path, const std::string& child) {
    auto empty = [&] { return cursor.OpenKey(path + "\\" + child, KeyAccess::Read) && cursor.IsEmpty(); };
    if (empty() && cursor.OpenKey(path, KeyAccess::Read)) cursor.DeleteKey(child);
    const bool left = empty();
    cursor.CloseKey();
    return !left;
}

// One takeover or restore of the user's layer, with its backup key.
class UserLayer {
public:
    UserLayer(const std::string& baseKey, const std::string& appName, toolkit::Registry& registry)
        : registry_(registry), baseKey_(baseKey), appName_(appName), backupKey_(TakeoverBackupKey(baseKey, appName)) {}

    // Opens the backup key, creating it when asked; false when it cannot.
    bool OpenBackup(KeyAccess access) { return backup_.OpenKey(backupKey_, access); }
    void TakeOver();
    void PutBack();

private:
    ClassRecord RecordOf(const std::string& name);
    void RecordClass(const std::string& name, const std::optional<ClassRecord>& earlier);
    void PutBackClass(const std::string& name);
    void RemoveEmptyBackup();

    toolkit::Registry& registry_;
    const std::string baseKey_;
    const std::string appName_;
    const std::string backupKey_;
    RegistryCursor backup_{HKEY_CURRENT_USER, registry_};
    RegistryCursor cursor_{HKEY_CURRENT_USER, registry_};
};

// The class's record, or where there is none, what can still be known: an
// earlier version, which took the classes over through the merged view, kept
// the user's verb in its machine-wide backup.
ClassRecord UserLayer::RecordOf(const std::string& name) {
    if (std::optional<ClassRecord> record = ReadClassRecord(backupKey_, name, registry_)) return *record;
    RegistryCursor earlier(HKEY_LOCAL_MACHINE, registry_);
    std::optional<RegistryData> verb;
    if (earlier.OpenKey(backupKey_, KeyAccess::Read)) verb = earlier.ReadData(name);
    if (verb && (!toolkit::IsText(*verb) || NamesTheProgram(verb, appName_))) verb.reset();
    return {verb, std::nullopt};
}

// Records what the user's layer holds of the class now. A default verb that
// names the program is a takeover's left without its record, never the user's
// choice: the user's is what an earlier record or backup says, else none, and
// what is left empty of the class then was the program's.
void UserLayer::RecordClass(const std::string& name, const std::optional<ClassRecord>& earlier) {
    ClassRecord record{std::nullopt, HeldKeys::None};
    if (cursor_.OpenKey(ClassKey(name), KeyAccess::Read)) record.held = HeldKeys::ClassKey;
    if (cursor_.OpenKey(ShellKey(name), KeyAccess::Read)) {
        record.held = HeldKeys::ShellKey;
        record.verb = cursor_.ReadData("");
    }
    cursor_.CloseKey();
    if (NamesTheProgram(record.verb, appName_)) {
        const ClassRecord known = earlier ? *earlier : RecordOf(name);
        record = {known.verb, known.held.value_or(HeldKeys::None)};
    }
    WriteClassRecord(backupKey_, name, record, registry_);
}

void UserLayer::TakeOver() {
    const std::string command = BrowserCommandLine(toolkit::ModulePath());
    // Per class: the record is complete before the default verb changes, and
    // the default verb changes before the verb's command exists.
    for (const std::string& name : BrowserClasses(registry_)) {
        // The shell needs the verb as text; one that is not raises here, before the class changes.
        ReadMergedDefault(name + "\\shell", registry_);
        // A complete record left by a run that was never restored still holds what the user had.
        std::optional<ClassRecord> earlier = ReadClassRecord(backupKey_, name, registry_);
        if (!earlier || !earlier->held) RecordClass(name, earlier);
        SetDefault(cursor_, ShellKey(name), appName_);
        SetDefault(cursor_, ShellKey(name) + "\\" + appName_ + "\\command", command);
    }
    // The per-user Start-menu choice is taken over only where the user has a clients key.
    if (!cursor_.OpenKey(kClientsKey, KeyAccess::Read)) return;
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
    const ClassRecord record = RecordOf(name);
    if (StillOurs(cursor_, ShellKey(name), appName_)) {
        OpenToWrite(cursor_, ShellKey(name), KeyAccess::Write, "");
        if (record.verb)
            cursor_.WriteData("", *record.verb);
        else
            cursor_.RemoveValue("");
    }
    RemoveOwnKey(cursor_, ShellKey(name), appName_);
    const bool shellGone = record.HeldShellKey() || LeavesNoEmptyKey(cursor_, ClassKey(name), "shell");
    const bool classGone = record.HeldClassKey() || LeavesNoEmptyKey(cursor_, kClassesKey, name);
    if (!shellGone || !classGone || NamedOrOwned(cursor_, ShellKey(name), appName_)) return;
    if (backup_.CurrentKey()) backup_.DeleteKey(name);
}

void UserLayer::PutBack() {
    std::vector<std::string> classes;
    // A class recorded by an interrupted run may no longer be one the shell uses;
    // a subkey of the backup that is no record of a class is removed with the records.
    if (backup_.CurrentKey()) classes = backup_.SubkeyNames();
    // The classes the shell uses now are put back also without a record: a
    // default verb naming the program is a takeover's whose record was lost.
    for (const std::string& name : BrowserClasses(registry_))
        if (!Listed(classes, name) && NamedOrOwned(cursor_, ShellKey(name), appName_)) classes.push_back(name);
    for (const std::string& name : classes) PutBackClass(name);
    // Without this version's backup, a per-user client naming the program is an
    // earlier version's, which put the user's choice into a backup of its own.
    if (backup_.CurrentKey() && StillOurs(cursor_, kClientsKey, appName_)) {
        OpenToWrite(cursor_, kClientsKey, KeyAccess::Write, "");
        // Without a saved per-user choice the user had none: the machine-wide one applies again.
        if (std::optional<RegistryData> client = backup_.ReadData(kUserMenuInternet))
            cursor_.WriteData("", *client);
        else
            cursor_.RemoveValue("");
    }
    RemoveOwnKey(cursor_, kClientsKey, appName_);
    // The backup stays while anything of the client does: the next start tries again.
    if (NamedOrOwned(cursor_, kClientsKey, appName_)) return;
    if (backup_.CurrentKey()) backup_.RemoveValue(kUserMenuInternet);
    RemoveEmptyBackup();
}

// Nothing of a run stays: the backup key goes once it holds nothing, and so do
// the program's and the product's keys above it when nothing else is in them.
void UserLayer::RemoveEmptyBackup() {
    backup_.CloseKey();
    const std::string appKey = baseKey_ + "\\" + appName_;
    const std::size_t slash = baseKey_.rfind('\\');
    if (LeavesNoEmptyKey(cursor_, appKey, "DefaultSettings") && LeavesNoEmptyKey(cursor_, baseKey_, appName_) &&
        slash != std::string::npos)
        LeavesNoEmptyKey(cursor_, baseKey_.substr(0, slash), baseKey_.substr(slash + 1));
}

// Whether any part of this version's takeover is still in place: its backup
// key or an empty key above it that a restore stopped before removing, a
// default verb naming the program or one of its own keys. Only reads.
bool TakeoverLeftBehind(const std::string& baseKey, const std::string& appName, toolkit::Registry& registry) {
    RegistryCursor cursor(HKEY_CURRENT_USER, registry);
    if (cursor.OpenKey(TakeoverBackupKey(baseKey, appName), KeyAccess::Read)) return true;
    for (const std::string& path : {baseKey + "\\" + appName, baseKey})
        if (cursor.OpenKey(path, KeyAccess::Read) && cursor.IsEmpty()) return true;
    for (const std::string& name : BrowserClasses(registry))
        if (NamedOrOwned(cursor, ShellKey(name), appName)) return true;
    return false;
}

}  // namespace

std::string TakeoverBackupKey(const std::string& baseKey, const std::string& appName) {
    return baseKey + "\\" + appName + "\\DefaultSettings";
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
    std::optional<toolkit::UniqueOwnedMutex> lock = OwnTakeoverMutex();
    if (!lock) return {};
    // An earlier version's takeover first: it also saved the per-user client, in its machine-wide backup.
    std::vector<std::string> left = RepairEarlierTakeover(TakeoverBackupKey(baseKey, appName), appName, registry);
    // Until that is all back, this version's restore would take its verbs in the user's layer for its own
    // and remove them: the next start tries again.
    if (EarlierTakeoverInUserLayer(TakeoverBackupKey(baseKey, appName), appName, registry)) return left;
    try {
        if (TakeoverLeftBehind(baseKey, appName, registry)) RestoreDefaultBrowser(baseKey, appName, registry);
    } catch (const toolkit::Error&) {
        // Silent by design: the program starts either way, and the next run's restore puts everything back.
    }
    return left;
}

void DefaultBrowserTakeover::Begin() {
    // Owned by a copy elsewhere: this run goes on, as it would without the mutex.
    lock_ = OwnTakeoverMutex().value_or(toolkit::UniqueOwnedMutex());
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
