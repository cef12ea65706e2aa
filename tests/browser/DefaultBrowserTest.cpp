#include "browser/DefaultBrowser.h"

#include "BrowserRegistration.h"
#include "support/FaultyRegistry.h"
#include "toolkit/Error.h"
#include "toolkit/Handles.h"
#include "toolkit/Text.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

using namespace browsertests;
using testsupport::RegistryKeyExists;
using testsupport::RegistryString;
using testsupport::RegistryValue;
using testsupport::SetRegistryString;
using testsupport::SetRegistryValue;

std::wstring WideProgramPath() {
    wchar_t path[MAX_PATH];
    DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::wstring(path, length);
}

std::string ProgramPath() {
    return toolkit::NarrowText(WideProgramPath());
}

struct ExpectedValue {
    HKEY root;
    std::string key;
    std::string name;
    std::pair<DWORD, std::string> value;
};

void ExpectValues(const std::vector<ExpectedValue>& table) {
    for (const auto& row : table)
        EXPECT_EQ(row.value, RegistryValue(row.root, row.key, row.name)) << row.key << " \"" << row.name << "\"";
}

const std::pair<DWORD, std::string> kNoValue{REG_NONE, {}};

class DefaultBrowserTest : public ::testing::Test {
protected:
    testsupport::ScratchRegistry scratch_;
};

TEST_F(DefaultBrowserTest, TakeOverSavesAndRegistersAndRestorePutsBack) {
    WriteTypicalRegistration();
    const std::string command = std::string("\"").append(ProgramPath()).append("\" \"%1\"");
    const std::string client = std::string(kClients) + "\\Cardbridge";

    ASSERT_TRUE(browser::TakeOverDefaultBrowser(kBase, kApp));
    ExpectValues({
        {HKEY_LOCAL_MACHINE, kBackup, "htmlfile", Sz("opennew")},
        {HKEY_LOCAL_MACHINE, kBackup, "htmfile", Sz("opennew")},
        {HKEY_LOCAL_MACHINE, kBackup, "http", Sz("open")},
        {HKEY_LOCAL_MACHINE, kBackup, "https", Sz("open")},
        {HKEY_LOCAL_MACHINE, kBackup, "MenuInternet", Sz("IEXPLORE.EXE")},
        {HKEY_CLASSES_ROOT, "htmlfile\\shell", "", Sz("Cardbridge")},
        {HKEY_CLASSES_ROOT, "https\\shell", "", Sz("Cardbridge")},
        {HKEY_CLASSES_ROOT, "htmfile\\shell\\Cardbridge", "", kNoValue},
        {HKEY_CURRENT_USER, kClients, "", Sz("Cardbridge")},
        {HKEY_LOCAL_MACHINE, kClients, "", Sz("Cardbridge")},
        {HKEY_LOCAL_MACHINE, client, "", Sz("Cardbridge")},
    });
    // The program's path in any language, as the shell reads it back.
    EXPECT_EQ(command, RegistryString(HKEY_CLASSES_ROOT, "htmfile\\shell\\Cardbridge\\command", ""));
    EXPECT_EQ(command, RegistryString(HKEY_CLASSES_ROOT, "http\\shell\\Cardbridge\\command", ""));
    EXPECT_EQ(ProgramPath() + ",0", RegistryString(HKEY_LOCAL_MACHINE, client + "\\DefaultIcon", ""));
    EXPECT_EQ(command, RegistryString(HKEY_LOCAL_MACHINE, client + "\\shell\\open\\command", ""));

    ASSERT_TRUE(browser::RestoreDefaultBrowser(kBase, kApp));
    ExpectValues({
        {HKEY_CLASSES_ROOT, "htmlfile\\shell", "", Sz("opennew")},
        {HKEY_CLASSES_ROOT, "htmfile\\shell", "", Sz("opennew")},
        {HKEY_CLASSES_ROOT, "http\\shell", "", Sz("open")},
        {HKEY_CLASSES_ROOT, "https\\shell", "", Sz("open")},
        {HKEY_LOCAL_MACHINE, kClients, "", Sz("IEXPLORE.EXE")},
        {HKEY_CURRENT_USER, kClients, "", Sz("IEXPLORE.EXE")},
        {HKEY_LOCAL_MACHINE, kBackup, "https", Sz("open")},
        {HKEY_LOCAL_MACHINE, kBackup, "MenuInternet", Sz("IEXPLORE.EXE")},
    });
    for (const char* documentClass : kClasses) {
        EXPECT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, ShellKey(documentClass) + "\\Cardbridge")) << documentClass;
        EXPECT_TRUE(RegistryKeyExists(HKEY_CLASSES_ROOT, ShellKey(documentClass) + "\\open\\command") ||
                    RegistryKeyExists(HKEY_CLASSES_ROOT, ShellKey(documentClass) + "\\opennew\\command"));
    }
    EXPECT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, client));
    EXPECT_TRUE(RegistryKeyExists(HKEY_LOCAL_MACHINE, std::string(kClients) + "\\IEXPLORE.EXE\\shell\\open\\command"));
}

// No default verb for htmlfile, no https class, no per-user client choice.
TEST_F(DefaultBrowserTest, SparseRegistrationRoundTrip) {
    SetRegistryString(HKEY_CLASSES_ROOT, "htmlfile\\shell\\opennew\\command", "", "viewer.exe");
    SetRegistryString(HKEY_CLASSES_ROOT, "htmfile\\shell", "", "opennew");
    SetRegistryString(HKEY_CLASSES_ROOT, "http\\shell", "", "open");
    SetRegistryString(HKEY_LOCAL_MACHINE, kClients, "", "FIREFOX.EXE");

    ASSERT_TRUE(browser::TakeOverDefaultBrowser(kBase, kApp));
    EXPECT_EQ(Sz(""), RegistryValue(HKEY_LOCAL_MACHINE, kBackup, "htmlfile"));
    EXPECT_EQ(Sz(""), RegistryValue(HKEY_LOCAL_MACHINE, kBackup, "https"));
    EXPECT_EQ(Sz("Cardbridge"), RegistryValue(HKEY_CLASSES_ROOT, "https\\shell", ""));
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, kClients));

    ASSERT_TRUE(browser::RestoreDefaultBrowser(kBase, kApp));
    EXPECT_EQ(Sz(""), RegistryValue(HKEY_CLASSES_ROOT, "htmlfile\\shell", ""));
    EXPECT_TRUE(RegistryKeyExists(HKEY_CLASSES_ROOT, "htmlfile\\shell\\opennew\\command"));
    EXPECT_EQ(Sz(""), RegistryValue(HKEY_CLASSES_ROOT, "https\\shell", ""));
    EXPECT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, "https\\shell\\Cardbridge"));
    EXPECT_EQ(Sz("FIREFOX.EXE"), RegistryValue(HKEY_LOCAL_MACHINE, kClients, ""));
    // The user had no choice of their own, and gets none.
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, kClients));
}

// The per-user Start-menu client comes back as the user had it, whatever the machine's.
TEST(DefaultBrowserCasesTest, PerUserClientComesBackAsItWas) {
    const struct {
        const char* name;
        const char* userClient;  // nullptr: a clients key without a value
    } cases[] = {{"same as the machine's", "FIREFOX.EXE"}, {"differs", "OPERA.EXE"}, {"no value", nullptr}};
    for (const auto& row : cases) {
        testsupport::ScratchRegistry scratch;
        WriteTypicalRegistration("FIREFOX.EXE");
        if (row.userClient) {
            SetRegistryString(HKEY_CURRENT_USER, kClients, "", row.userClient);
        } else {
            ASSERT_EQ(ERROR_SUCCESS, ::RegDeleteKeyValueA(HKEY_CURRENT_USER, kClients, ""));
        }
        const std::string before = Registration(false);

        ASSERT_TRUE(browser::TakeOverDefaultBrowser(kBase, kApp));
        EXPECT_EQ(Sz("Cardbridge"), RegistryValue(HKEY_CURRENT_USER, kClients, "")) << row.name;
        ASSERT_TRUE(browser::RestoreDefaultBrowser(kBase, kApp));
        EXPECT_EQ(before, Registration(false)) << row.name;
    }
}

TEST_F(DefaultBrowserTest, ExpandableVerbComesBackAsPlainString) {
    WriteTypicalRegistration();
    SetRegistryValue(HKEY_CLASSES_ROOT, "http\\shell", "", REG_EXPAND_SZ, std::string("open%VERB%\0", 11));

    ASSERT_TRUE(browser::TakeOverDefaultBrowser(kBase, kApp));
    EXPECT_EQ(Sz("open%VERB%"), RegistryValue(HKEY_LOCAL_MACHINE, kBackup, "http"));
    ASSERT_TRUE(browser::RestoreDefaultBrowser(kBase, kApp));
    EXPECT_EQ(Sz("open%VERB%"), RegistryValue(HKEY_CLASSES_ROOT, "http\\shell", ""));
}

TEST(BrowserCommandLineTest, KeepsThePathWholeBetweenQuotes) {
    const struct {
        const char* path;
        const char* commandLine;
        const char* icon;
    } cases[] = {
        {"C:\\Program Files\\Red Aviruv\\cardbridge.exe", "\"C:\\Program Files\\Red Aviruv\\cardbridge.exe\" \"%1\"",
         "C:\\Program Files\\Red Aviruv\\cardbridge.exe,0"},
        {"C:\\cb.exe", "\"C:\\cb.exe\" \"%1\"", "C:\\cb.exe,0"},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(row.commandLine, browser::BrowserCommandLine(row.path));
        EXPECT_EQ(row.icon, browser::BrowserIconReference(row.path));
    }
}

std::string ReadFile(const std::wstring& path) {
    toolkit::UniqueFile file(
        ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    std::string text;
    char buffer[4096];
    DWORD got = 0;
    while (file && ::ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr) && got > 0) text.append(buffer, got);
    return text;
}

// The registration test again, run by a copy of this program in a folder with
// blanks and a name outside the code page.
TEST(DefaultBrowserPathTest, ProgramPathWithBlanksAndAnyLettersStaysWhole) {
    wchar_t temp[MAX_PATH];
    ASSERT_NE(0u, ::GetTempPathW(MAX_PATH, temp));
    const std::wstring folder = std::wstring(temp) + L"Cardbridge folder \u03a9mega \u5bc6\u7801";
    const std::wstring copy = folder + L"\\browser tests.exe";
    // The report's path goes through the copy's narrow command line: it stays in the code page.
    const std::wstring report = std::wstring(temp) + L"cardbridge-path-report.xml";
    ::CreateDirectoryW(folder.c_str(), nullptr);
    ASSERT_TRUE(::CopyFileW(WideProgramPath().c_str(), copy.c_str(), FALSE));
    std::wstring commandLine = L"\"" + copy +
                               L"\" --gtest_filter=DefaultBrowserTest.TakeOverSavesAndRegistersAndRestorePutsBack "
                               L"\"--gtest_output=xml:" +
                               report + L"\"";
    STARTUPINFOW startup{sizeof startup};
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(::CreateProcessW(copy.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                 &startup, &process));
    toolkit::UniqueKernelHandle child(process.hProcess);
    toolkit::UniqueKernelHandle childThread(process.hThread);
    ::WaitForSingleObject(child.get(), INFINITE);
    DWORD exitCode = 1;
    ::GetExitCodeProcess(child.get(), &exitCode);
    const std::string result = ReadFile(report);
    ::DeleteFileW(report.c_str());
    ::DeleteFileW(copy.c_str());
    ::RemoveDirectoryW(folder.c_str());

    EXPECT_EQ(0u, exitCode);
    EXPECT_NE(std::string::npos, result.find("name=\"TakeOverSavesAndRegistersAndRestorePutsBack\"")) << result;
    EXPECT_NE(std::string::npos, result.find("failures=\"0\"")) << result;
}

TEST_F(DefaultBrowserTest, WithoutAccessToTheMachineKeysNothingChanges) {
    WriteTypicalRegistration();
    const std::string before = Registration(true);
    testsupport::FaultyRegistry registry;
    registry.RefuseRoot(HKEY_LOCAL_MACHINE);

    EXPECT_FALSE(browser::TakeOverDefaultBrowser(kBase, kApp, registry));
    EXPECT_FALSE(browser::RestoreDefaultBrowser(kBase, kApp, registry));
    EXPECT_EQ(before, Registration(true));
}

TEST_F(DefaultBrowserTest, KeysThatCannotBeOpenedAreSkipped) {
    WriteTypicalRegistration();
    testsupport::FaultyRegistry registry;
    registry.RefuseKey(HKEY_CLASSES_ROOT, "HTMFILE\\shell\\");
    registry.RefuseKey(HKEY_LOCAL_MACHINE, kClients);

    EXPECT_TRUE(browser::TakeOverDefaultBrowser(kBase, kApp, registry));
    ExpectValues({
        {HKEY_CLASSES_ROOT, "htmfile\\shell", "", Sz("opennew")},
        {HKEY_LOCAL_MACHINE, kBackup, "htmfile", kNoValue},
        {HKEY_CLASSES_ROOT, "http\\shell", "", Sz("Cardbridge")},
        {HKEY_LOCAL_MACHINE, kClients, "", Sz("IEXPLORE.EXE")},
        {HKEY_LOCAL_MACHINE, kBackup, "MenuInternet", kNoValue},
        {HKEY_LOCAL_MACHINE, std::string(kClients) + "\\Cardbridge", "", Sz("Cardbridge")},
    });
    // The verb's command key is a step of its own.
    EXPECT_TRUE(RegistryKeyExists(HKEY_CLASSES_ROOT, "htmfile\\shell\\Cardbridge\\command"));
}

// A takeover that raises puts back what it had changed before the error goes on.
TEST(DefaultBrowserCasesTest, FailingTakeoverPutsBackWhatItChanged) {
    const std::string dword("\x01\x00\x00\x00", 4);
    const struct {
        const char* name;
        std::function<void(testsupport::FaultyRegistry&)> fault;
        const char* error;
    } cases[] = {
        {"non-string verb",
         [&](testsupport::FaultyRegistry&) {
             SetRegistryValue(HKEY_CLASSES_ROOT, "https\\shell", "", REG_DWORD, dword);
         },
         "Invalid data type for ''"},
        {"non-string machine-wide client",
         [&](testsupport::FaultyRegistry&) { SetRegistryValue(HKEY_LOCAL_MACHINE, kClients, "", REG_DWORD, dword); },
         "Invalid data type for ''"},
        {"refused backup write", [](testsupport::FaultyRegistry& r) { r.RefuseWritesOf("https"); },
         "Failed to set data for 'https'"},
        {"refused per-user backup write", [](testsupport::FaultyRegistry& r) { r.RefuseWritesOf("UserMenuInternet"); },
         "Failed to set data for 'UserMenuInternet'"},
    };
    for (const auto& row : cases) {
        testsupport::ScratchRegistry scratch;
        WriteTypicalRegistration("FIREFOX.EXE");
        testsupport::FaultyRegistry registry;
        row.fault(registry);
        const std::string before = Registration(false);
        try {
            browser::TakeOverDefaultBrowser(kBase, kApp, registry);
            ADD_FAILURE() << row.name << ": no error";
        } catch (const toolkit::Error& error) {
            EXPECT_STREQ(row.error, error.what()) << row.name;
        }
        EXPECT_EQ(before, Registration(false)) << row.name;
    }
}

TEST_F(DefaultBrowserTest, FailingRestoreEndsWithItsError) {
    WriteTypicalRegistration();
    ASSERT_TRUE(browser::TakeOverDefaultBrowser(kBase, kApp));
    testsupport::FaultyRegistry refusingDefaults;
    refusingDefaults.RefuseWritesOf("");
    try {
        browser::RestoreDefaultBrowser(kBase, kApp, refusingDefaults);
        FAIL() << "no error";
    } catch (const toolkit::Error& error) {
        EXPECT_STREQ("Failed to set data for ''", error.what());
    }
    EXPECT_EQ(Sz("Cardbridge"), RegistryValue(HKEY_CLASSES_ROOT, "htmlfile\\shell", ""));
}

TEST_F(DefaultBrowserTest, MissingOrUnreadableSavedValuesRestoreTheUsualOnes) {
    WriteTypicalRegistration("FIREFOX.EXE");
    ASSERT_TRUE(browser::TakeOverDefaultBrowser(kBase, kApp));
    SetRegistryValue(HKEY_LOCAL_MACHINE, kBackup, "htmlfile", REG_BINARY, "ab");
    SetRegistryValue(HKEY_LOCAL_MACHINE, kBackup, "http", REG_DWORD, std::string("\0\0\0\0", 4));
    SetRegistryValue(HKEY_LOCAL_MACHINE, kBackup, "MenuInternet", REG_BINARY, "xy");
    SetRegistryValue(HKEY_LOCAL_MACHINE, kBackup, "UserMenuInternet", REG_BINARY, "xy");
    ASSERT_EQ(ERROR_SUCCESS, ::RegDeleteKeyValueA(HKEY_LOCAL_MACHINE, kBackup, "htmfile"));
    SetRegistryString(HKEY_LOCAL_MACHINE, kBackup, "https", "firefoxurl");
    testsupport::FaultyRegistry registry;
    registry.RefuseReadsOf("https");

    ASSERT_TRUE(browser::RestoreDefaultBrowser(kBase, kApp, registry));
    ExpectValues({
        {HKEY_CLASSES_ROOT, "htmlfile\\shell", "", Sz("opennew")},
        {HKEY_CLASSES_ROOT, "htmfile\\shell", "", Sz("opennew")},
        {HKEY_CLASSES_ROOT, "http\\shell", "", Sz("open")},
        {HKEY_CLASSES_ROOT, "https\\shell", "", Sz("open")},
        {HKEY_LOCAL_MACHINE, kClients, "", Sz("IEXPLORE.EXE")},
        // Without a per-user choice to go back to, the machine-wide one applies.
        {HKEY_CURRENT_USER, kClients, "", kNoValue},
    });
}

}  // namespace
