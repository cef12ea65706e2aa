/*
 * Sets up parts of the test world for the end-to-end tests and takes them down again: each helper
 * saves a registry value, key or folder in its constructor and restores it in its destructor, so
 * the helper's lifetime bounds the change. PasscardFolder writes passcard files into a scratch
 * directory, then points RoboForm at it through its RoboFormDataDir member. UserLayer and
 * MachineKeys render registry trees as text in every view, so a test can compare a before and an
 * after with RegistryChanges. RunningProgram starts cardbridge.exe, waits for its main window, and
 * at the end closes it, answering any open message box, or terminates it.
 */
#include "endtoend/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "support/RegistrySnapshot.h"
#include "support/RegistryViews.h"
#include "support/ScratchRegistry.h"
#include "support/World.h"
#include "testworld/common/Shell.h"
#include "testworld/common/WorldSettings.h"
#include "toolkit/Handles.h"
#include "toolkit/Text.h"

namespace endtoend {

namespace {

constexpr char kRoboFormKey[] = "Software\\Siber Systems\\RoboForm";
const std::string kWorldKey = world::kSettingsKey;
const std::string kCardsFolder = std::string(world::kCardsFolder) + "\\";
constexpr char kPasscardAddress[] = "http://shop.example/login";

// Opens the key with full access and deletes the value; the delete's result is ignored and a key
// that won't open is skipped, so a missing key or value is no error.
void DeleteValue(HKEY root, const std::string& key, const std::string& name) {
    toolkit::UniqueRegKey opened;
    if (::RegOpenKeyExA(root, key.c_str(), 0, KEY_ALL_ACCESS, opened.put()) == ERROR_SUCCESS)
        ::RegDeleteValueA(opened.get(), name.c_str());
}

// Creates the target if needed and copies the source's values and subkeys into it; a failed ASSERT
// returns only from this helper, with the failure recorded, and the caller goes on.
void CopyTree(HKEY root, const std::string& from, const std::string& to) {
    toolkit::UniqueRegKey source;
    toolkit::UniqueRegKey target;
    ASSERT_EQ(ERROR_SUCCESS, ::RegOpenKeyExA(root, from.c_str(), 0, KEY_READ, source.put())) << from;
    ASSERT_EQ(ERROR_SUCCESS,
              ::RegCreateKeyExA(root, to.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, target.put(), nullptr))
        << to;
    ASSERT_EQ(ERROR_SUCCESS, ::RegCopyTreeA(source.get(), nullptr, target.get())) << from;
}

// A key path as the name of one key.
std::string FlatName(std::string path) {
    // Makes the whole path one subkey name under the Kept key, e.g. "Software\Classes\https"
    // becomes "Software|Classes|https".
    std::replace(path.begin(), path.end(), '\\', '|');
    return path;
}

// The command line of a copy that will be the first: a copy an earlier test
// left running (one the shell started for a page after that test's window
// closed) would take it for a second copy. Such a copy fails this test, with
// the report of what it shows, and is closed.
std::string FirstCopyCommandLine() {
    // Runs before the process starts, so a window left from an earlier test can't be the copy the
    // new one finds first.
    for (HWND left : driver::TopLevelWindows("TCardbridgeMainForm")) {
        ADD_FAILURE() << "A copy of Cardbridge an earlier test left running; closed";
        driver::CloseWindowAndWait(left);
    }
    return "\"" + testsupport::BinPath("cardbridge.exe") + "\"";
}

ULONGLONG SystemTimeNow() {
    FILETIME now;
    ::GetSystemTimeAsFileTime(&now);
    // Joins the two halves into one count of 100 ns units, the form ClockTimes adds offsets to.
    return (ULONGLONG(now.dwHighDateTime) << 32) | now.dwLowDateTime;
}

}  // namespace

RoboFormDataDir::RoboFormDataDir(const std::optional<std::string>& dir)
    : saved_(testsupport::RegistryValue(HKEY_CURRENT_USER, kRoboFormKey, "RootUserDataDir")) {
    if (dir)
        testsupport::SetRegistryString(HKEY_CURRENT_USER, kRoboFormKey, "RootUserDataDir", *dir);
    else
        DeleteValue(HKEY_CURRENT_USER, kRoboFormKey, "RootUserDataDir");
}

RoboFormDataDir::~RoboFormDataDir() {
    if (saved_.first == REG_NONE)
        DeleteValue(HKEY_CURRENT_USER, kRoboFormKey, "RootUserDataDir");
    else
        testsupport::SetRegistryValue(HKEY_CURRENT_USER, kRoboFormKey, "RootUserDataDir", saved_.first, saved_.second);
}

PasscardFolder::PasscardFolder(const std::vector<std::string>& titles, const std::string& subdirectory)
    : folder_(subdirectory.empty() ? "" : subdirectory + "\\"), roboForm_([&] {
          if (!folder_.empty()) {
              EXPECT_TRUE(::CreateDirectoryW(toolkit::WideText(dir_.Path() + folder_).c_str(), nullptr));
          }
          for (const auto& title : titles) {
              // A title may name subfolders of the data directory: "Work\Intranet".
              for (size_t at = title.find('\\'); at != std::string::npos; at = title.find('\\', at + 1))
                  ::CreateDirectoryW(toolkit::WideText(dir_.Path() + folder_ + title.substr(0, at)).c_str(), nullptr);
              // Every passcard carries the same address, kPasscardAddress, and a login equal to
              // its own title.
              dir_.Write(folder_ + title + ".rfp", std::string("URL3:ver1:") + kPasscardAddress +
                                                       "\x01\r\nlogin=" + title + "\r\npassword=secret\r\n");
          }
          // Stored without the trailing separator, as RoboForm does.
          return (dir_.Path() + folder_).substr(0, dir_.Path().size() + folder_.size() - 1);
      }()) {}

WorldSetting::WorldSetting(const std::string& subkey, const std::string& name, DWORD value)
    : key_(kWorldKey + subkey), name_(name) {
    // Stores the DWORD as its four bytes in memory order.
    testsupport::SetRegistryValue(HKEY_CURRENT_USER, key_, name_, REG_DWORD,
                                  std::string(reinterpret_cast<const char*>(&value), sizeof value));
}

WorldSetting::WorldSetting(const std::string& subkey, const std::string& name, const std::string& value)
    : key_(kWorldKey + subkey), name_(name) {
    testsupport::SetRegistryString(HKEY_CURRENT_USER, key_, name_, value);
}

WorldSetting::~WorldSetting() {
    // Only the value goes; the key it was written under stays.
    DeleteValue(HKEY_CURRENT_USER, key_, name_);
}

KeptKey::KeptKey(HKEY root, const std::string& path)
    : root_(root),
      path_(path),
      existed_(testsupport::RegistryKeyExists(root, path)),
      backup_(std::string(kWorldKey) + "Kept\\" + FlatName(path)) {
    // existed_ is read before any change, so the destructor knows whether to restore or just
    // delete.
    if (existed_) CopyTree(root_, path_, backup_);
}

KeptKey::~KeptKey() {
    ::RegDeleteTreeA(root_, path_.c_str());
    if (!existed_) return;
    CopyTree(root_, backup_, path_);
    ::RegDeleteTreeA(root_, backup_.c_str());
}

RemovedKey::RemovedKey(HKEY root, const std::string& path) : KeptKey(root, path) {
    if (existed_) {
        // The base constructor has already copied the key away, so the deletion is undone when the
        // base destructor runs.
        EXPECT_EQ(ERROR_SUCCESS, ::RegDeleteTreeA(root_, path_.c_str())) << path_;
    }
}

// Milliseconds to 100 ns units: kPageTimeout's 120000 ms becomes 1,200,000,000.
ClockTimes::ClockTimes(DWORD offsetMs) : start_(SystemTimeNow()), offset_(ULONGLONG(offsetMs) * 10000) {}

std::vector<std::string> ClockTimes::Since() const {
    constexpr ULONGLONG kSecond = 10000000;
    std::vector<std::string> times;
    // Steps one second at a time from start plus offset to one second past now plus offset. Built
    // at 10:00:00.4 with two minutes and asked at 10:00:03.1, it yields 10:02:00 through 10:02:03
    // once formatted to the second.
    for (ULONGLONG at = start_ + offset_, end = SystemTimeNow() + offset_ + kSecond; at <= end; at += kSecond) {
        FILETIME utc{DWORD(at), DWORD(at >> 32)};
        SYSTEMTIME utcTime, localTime;
        wchar_t text[64] = {};
        // Converts through the current time zone, then formats with the user's default time
        // format, as the program's clock text would show.
        EXPECT_TRUE(::FileTimeToSystemTime(&utc, &utcTime) &&
                    ::SystemTimeToTzSpecificLocalTime(nullptr, &utcTime, &localTime) &&
                    ::GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &localTime, nullptr, text, ARRAYSIZE(text)));
        times.push_back(toolkit::NarrowText(text));
    }
    return times;
}

std::string Completed(const std::string& lines) {
    return "Convertion process completed!\r\n" + lines;
}

std::string LastPasscard() {
    return testsupport::RegistryString(HKEY_CURRENT_USER, testsupport::WorldKey("RoboForm"), "LastPasscard");
}

SavedCards::SavedCards() {
    const std::wstring folder = toolkit::WideText(kCardsFolder);
    WIN32_FIND_DATAW found;
    toolkit::UniqueFind search(::FindFirstFileW((folder + L"*.txt").c_str(), &found));
    // With no .txt file the find handle is invalid and nothing is deleted.
    if (!search) return;
    do {
        ::DeleteFileW((folder + found.cFileName).c_str());
    } while (::FindNextFileW(search.get(), &found));
}

std::vector<std::string> SavedCards::Card(const std::string& cardName) {
    std::ifstream file(std::filesystem::path(toolkit::WideText(kCardsFolder + cardName + ".txt")), std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        // The file is read in binary, so each line's carriage return is stripped here; a missing
        // file gives no lines.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string UserLayer() {
    std::string text;
    for (const auto& view : testsupport::RegistryViews()) {
        // Each view gets a heading, so the same key read through two views yields two separate
        // sections and a change in only one view still shows.
        text += std::string("In ") + view.name + ":\n";
        for (const char* path :
             {"Software\\Classes", "Software\\Microsoft\\Windows\\Shell\\Associations",
              "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts", kStartMenuClientsKey,
              "Software\\Redaviruv"})
            text += testsupport::RegistryTreeText(HKEY_CURRENT_USER, path, view.access);
    }
    return text;
}

std::string MachineKeys() {
    std::string text;
    for (const auto& view : testsupport::RegistryViews()) {
        text += std::string("In ") + view.name + ":\n";
        for (const char* path : {"Software\\Classes", "Software\\Clients", "Software\\Redaviruv"})
            text += testsupport::RegistryTreeText(HKEY_LOCAL_MACHINE, path, view.access);
    }
    return text;
}

std::string BrowserRegistration() {
    return UserLayer() + MachineKeys();
}

std::map<std::string, std::string> ShellCommands() {
    std::map<std::string, std::string> commands;
    // A map ordered by target, so two snapshots compare equal only when every kind has the same
    // command.
    for (const char* target : world::kTargetOfEachKind) commands[target] = world::ShellCommand(target);
    return commands;
}

// process_ is built with FirstCopyCommandLine, so leftover copies are closed before the start; if
// no window appears, window_ stays null and Shown() is false.
RunningProgram::RunningProgram() : process_(FirstCopyCommandLine()) {
    if (HWND window = driver::WaitForWindow("TCardbridgeMainForm", process_.Id()))
        window_ = std::make_unique<driver::MainWindowDriver>(window);
}

RunningProgram::~RunningProgram() {
    // A process that has already ended, such as one the test killed, needs nothing more.
    if (process_.Wait(0)) return;
    if (window_) ::PostMessageA(window_->Window(), WM_CLOSE, 0, 0);
    // A message still open (the completion of a run, an error) is answered.
    const bool ended = driver::WaitUntil([&] {
        // Each box is answered with IDOK while the process is checked for exit in 100 ms slices.
        if (HWND box = driver::WaitForMessageBox(process_.Id(), 0)) driver::AnswerMessageBox(box, IDOK);
        return process_.Wait(100);
    });
    if (ended) return;
    // Only when the wait ran out: the test fails and the process is killed, so it can't outlive
    // the test.
    ADD_FAILURE() << "cardbridge.exe did not end; terminated";
    ::TerminateProcess(process_.Handle(), 1);
    process_.Wait(driver::kDeadline);
}

}  // namespace endtoend
