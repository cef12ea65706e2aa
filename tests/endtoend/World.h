// The test prefix's world as the end-to-end tests set it up: RoboForm's data
// directory, the stand-ins' switches, registrations taken away for a test, and
// cardbridge.exe itself as a running process with its main window.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "driver/MainWindowDriver.h"
#include "support/Process.h"
#include "support/RegistrySnapshot.h"
#include "support/TempDir.h"

namespace endtoend {

// Points the prefix's RoboForm value at a directory for the length of a test,
// or removes it when there is no directory (the program runs in its own
// process, so no redirection reaches it).
class RoboFormDataDir {
public:
    explicit RoboFormDataDir(const std::optional<std::string>& dir);
    ~RoboFormDataDir();

private:
    std::pair<DWORD, std::string> saved_;
};

// A directory of passcards "<title>.rfp" whose addresses the stand-in browser
// loads, made RoboForm's data directory: the scratch directory itself, or its
// subdirectory of the given name. A title "Work\Intranet" is a passcard of the
// data directory's subfolder Work.
class PasscardFolder {
public:
    explicit PasscardFolder(const std::vector<std::string>& titles, const std::string& subdirectory = "");
    // The full path of the passcard with this title.
    std::string PasscardPath(const std::string& title) const { return dir_.Path() + folder_ + title + ".rfp"; }

private:
    testsupport::TempDir dir_;
    std::string folder_;  // the subdirectory with its separator, or empty
    RoboFormDataDir roboForm_;
};

// A switch or setting of a stand-in under HKCU\Software\CardbridgeWorld\<subkey>,
// removed again at the end.
class WorldSetting {
public:
    WorldSetting(const std::string& subkey, const std::string& name, DWORD value);
    WorldSetting(const std::string& subkey, const std::string& name, const std::string& value);
    ~WorldSetting();

private:
    std::string key_;
    std::string name_;
};

// Keeps a registry key with everything below it as it is now, and puts it back
// so at the end of a test, whatever the test or the program did to it.
class KeptKey {
public:
    KeptKey(HKEY root, const std::string& path);
    ~KeptKey();

protected:
    HKEY root_;
    std::string path_;
    bool existed_;

private:
    std::string backup_;
};

// Takes a registry key with everything below it out of the prefix for the
// length of a test, as if that program had never been installed; what the test
// puts there instead goes again at the end.
class RemovedKey : public KeptKey {
public:
    RemovedKey(HKEY root, const std::string& path);
};

// How long a run waits for a passcard's page before it goes on without it.
inline constexpr DWORD kPageTimeout = 2 * 60 * 1000;

// The local times of day, as the user's clock shows them to the second, that
// lie an offset after a moment between the construction and a call of Since():
// when something due that long after such a moment falls.
class ClockTimes {
public:
    explicit ClockTimes(DWORD offsetMs);
    std::vector<std::string> Since() const;

private:
    ULONGLONG start_;  // in units of 100 ns, as a FILETIME
    ULONGLONG offset_;
};

// The message that ends a run: its first line, then these lines.
std::string Completed(const std::string& lines);

// The passcard RoboForm's verb was last handed (its path); empty before any.
std::string LastPasscard();

// The form cards the stand-in agent saved: empties its folder at creation.
class SavedCards {
public:
    SavedCards();
    // The card file's lines: name, address, then the fields; empty when not saved.
    static std::vector<std::string> Card(const std::string& cardName);
};

inline constexpr char kStartMenuClientsKey[] = "software\\clients\\startmenuinternet";

// What a run may change and must give back exactly: the user's own layer of
// classes, the user's recorded choices (only ever read) and the per-user
// Start-menu client, as the program sees them and, on 64-bit Windows, as a
// 64-bit program sees them.
std::string UserLayer();
// What a run must never change: the machine's classes, Start-menu clients and
// the keys of earlier versions, in every view.
std::string MachineKeys();
// Both of them.
std::string BrowserRegistration();
// Where the world's shell sends each kind a run takes over (an http and an
// https address, a local .htm and .html page): the command it runs, by target.
std::map<std::string, std::string> ShellCommands();

// What differs between two of these texts, to compare them in a test.
using testsupport::RegistryChanges;

// cardbridge.exe started in the prefix, with its main window shown. At the end
// the window is closed (answering what the program still asks) and the
// process waited for.
class RunningProgram {
public:
    RunningProgram();
    ~RunningProgram();
    // False when the window never showed.
    bool Shown() const { return static_cast<bool>(window_); }
    driver::MainWindowDriver& Window() { return *window_; }
    testsupport::ChildProcess& Process() { return process_; }

private:
    testsupport::ChildProcess process_;
    std::unique_ptr<driver::MainWindowDriver> window_;
};

}  // namespace endtoend
