// The takeover of the browser registration in the user's own hive and its
// restore, on users as Windows has them: with and without recorded choices,
// with classes of their own, with and without a per-user Start-menu client.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "RegistrationWorld.h"
#include "browser/BrowserRegistration.h"
#include "browser/DefaultBrowser.h"
#include "support/FaultyRegistry.h"
#include "toolkit/Error.h"
#include "toolkit/Handles.h"
#include "toolkit/ModulePath.h"
#include "toolkit/Text.h"

namespace {

using namespace browsertests;
using testsupport::RegistryKeyExists;
using testsupport::SetRegistryString;
using testsupport::SetRegistryValue;

// The command line every taken-over class and the per-user client must carry: this module's full
// path in quotes, then "%1" in quotes, so a path with blanks stays one argument.
std::string CommandLine() {
    return "\"" + toolkit::ModulePath() + "\" \"%1\"";
}

// A user before a run, and the classes the shell uses for that user.
struct User {
    const char* name;
    std::function<void()> prepare;
    std::vector<const char*> shellClasses;
};

// The classes the shell uses when the user has no recorded choice.
const std::vector<const char*> kClassic(std::begin(kClassicClasses), std::end(kClassicClasses));
// The classic classes plus the two classes named by the choices that WriteUserChoices records.
const std::vector<const char*> kWithChoices = {"htmlfile", "htmfile",       "http",
                                               "https",    kChosenUrlClass, kChosenHtmlClass};
// Adds the classes named by the older choices, because with both the latest and the older choices
// recorded, the shell may use either.
const std::vector<const char*> kWithBothChoices = {"htmlfile",       "htmfile",        "http",
                                                   "https",          kChosenUrlClass, kChosenHtmlClass,
                                                   kOlderUrlClass,   kOlderHtmlClass};

const User kUsers[] = {
    {"no recorded choice", [] { WriteMachineRegistration(); }, kClassic},
    {"choices naming machine-wide classes",
     [] {
         WriteMachineRegistration();
         WriteUserChoices();
     },
     kWithChoices},
    {"Windows 11 25H2: the latest choice naming the user's browser, the older one the browser before",
     [] {
         WriteMachineRegistration();
         WriteLatestUserChoices();
     },
     kWithBothChoices},
    {"a class only the shell's own answer names",
     [] {
         WriteMachineRegistration();
         WriteLatestUserChoices();
         // Wine's shell answers an extension with the class HKEY_CLASSES_ROOT names.
         SetRegistryString(HKEY_CLASSES_ROOT, ".html", "", "ShellsAnswer.HTML");
     },
     {"htmlfile", "htmfile", "http", "https", kChosenUrlClass, kChosenHtmlClass, "ShellsAnswer.HTML"}},
    {"classes of their own",
     [] {
         WriteMachineRegistration();
         WriteUserChoices();
         // A browser installed for this user only, and traces of others.
         WriteClass(HKEY_CURRENT_USER, kChosenUrlClass, "open", "Mine\\mine.exe");
         // The user's layer holds "htmlfile" with a name but no shell key, so the takeover must
         // add a verb there and the restore must remove only that verb.
         SetRegistryString(HKEY_CURRENT_USER, std::string(kClasses) + "htmlfile", "", "HTML Document");
         // An expandable string verb: the restore must give back its type and bytes, not just its
         // text.
         SetRegistryValue(HKEY_CURRENT_USER, ShellKey("https"), "", REG_EXPAND_SZ, Sz("open%VERB%").second, true);
         // A second verb of the user's own under "htmfile", which must come back beside the
         // restored default.
         SetRegistryString(HKEY_CURRENT_USER, ShellKey("htmfile") + "\\edit\\command", "", "notepad.exe");
     },
     kWithChoices},
    {"empty default verbs and a choice without class",
     [] {
         WriteMachineRegistration();
         // An empty default verb must come back as an empty string, not as a missing value.
         SetRegistryString(HKEY_CURRENT_USER, ShellKey("http"), "", "");
         // A choice naming a class that exists nowhere: the expected classes include
         // Uninstalled.URL, so the run must give the program a verb under it.
         SetRegistryString(HKEY_CURRENT_USER,
                           "Software\\Microsoft\\Windows\\Shell\\Associations\\UrlAssociations\\https\\UserChoice",
                           "ProgId", "Uninstalled.URL");
         // A choice naming a path names no class: nothing is written outside the user's classes.
         SetRegistryString(HKEY_CURRENT_USER,
                           "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.html\\UserChoice",
                           "ProgId", "..\\Software\\Elsewhere");
     },
     {"htmlfile", "htmfile", "http", "https", "Uninstalled.URL"}},
    {"a choice naming a class no key can hold",
     [] {
         WriteMachineRegistration();
         // A ProgId of 300 characters is longer than a registry key name may be (255), so only the
         // classic classes are expected to open the program.
         SetRegistryString(HKEY_CURRENT_USER,
                           "Software\\Microsoft\\Windows\\Shell\\Associations\\UrlAssociations\\https\\UserChoice",
                           "ProgId", std::string(300, 'L'));
     },
     kClassic},
    {"per-user clients key without a value",
     [] {
         WriteMachineRegistration("OTHER.EXE");
         // The clients key stays but loses its default value, which the restore must leave
         // missing.
         ASSERT_EQ(ERROR_SUCCESS, ::RegDeleteKeyValueA(HKEY_CURRENT_USER, kClients, ""));
     },
     kClassic},
    {"no per-user clients key",
     [] {
         WriteMachineRegistration();
         // Without this key, the client checks in the round-trip test are skipped for this user.
         ASSERT_EQ(ERROR_SUCCESS, ::RegDeleteTreeA(HKEY_CURRENT_USER, "software\\clients"));
     },
     kClassic},
};

// During a run every class the shell uses opens the program, whichever layer
// the class lives in; nothing of the machine's changes; afterwards the user's
// layer is byte for byte what it was, and the backup holds no record.
TEST(DefaultBrowserTest, EveryUserGetsTheProgramDuringARunAndTheirOwnLayerBackAfterIt) {
    for (const User& user : kUsers) {
        SCOPED_TRACE(user.name);
        testsupport::ScratchRegistry scratch;
        // Each user gets its own scratch registry, so one row's writes never reach the next.
        user.prepare();
        const std::string userLayer = UserLayer();
        const std::string machine = MachineKeys();

        ASSERT_TRUE(browser::TakeOverDefaultBrowser(kBase, kApp));
        // EffectiveVerb gives the verb the shell would pick and its command; both must be the
        // program's, in whichever layer the class lives.
        for (const char* name : user.shellClasses)
            EXPECT_EQ(std::make_pair(std::string(kApp), CommandLine()), EffectiveVerb(name)) << name;
        EXPECT_EQ(machine, MachineKeys());
        // The ProgId "..\Software\Elsewhere" appended to the classes path must not create a key
        // outside the user's classes.
        EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, std::string(kClasses) + "..\\Software"));
        // Only where the user has a clients key must it name the program, with its open command
        // pointing at this module.
        if (RegistryKeyExists(HKEY_CURRENT_USER, kClients)) {
            EXPECT_EQ(Sz(kApp), Stored(HKEY_CURRENT_USER, kClients, ""));
            EXPECT_EQ(CommandLine(),
                      testsupport::RegistryString(HKEY_CURRENT_USER,
                                                  std::string(kClients) + "\\Cardbridge\\shell\\open\\command", ""));
        }

        ASSERT_TRUE(browser::RestoreDefaultBrowser(kBase, kApp));
        EXPECT_EQ(userLayer, UserLayer());
        EXPECT_EQ(machine, MachineKeys());
        // The backup key itself may stay after the restore, but no record subkey under it may
        // remain.
        EXPECT_EQ(std::string::npos,
                  testsupport::RegistryTreeText(HKEY_CURRENT_USER, kBackup).find(std::string(kBackup) + "\\"));
    }
}

// The machine's keys open for reading only, as they do for every program on
// Windows since Vista: the takeover and the restore need none of them.
TEST(DefaultBrowserTest, ARunNeedsNoWriteToTheMachinesKeys) {
    testsupport::ScratchRegistry scratch;
    WriteMachineRegistration();
    WriteUserChoices();
    const std::string userLayer = UserLayer();
    testsupport::FaultyRegistry registry;
    // With every machine write refused, a run can only succeed by writing nothing there.
    registry.RefuseWritesUnder(HKEY_LOCAL_MACHINE);

    ASSERT_TRUE(browser::TakeOverDefaultBrowser(kBase, kApp, registry));
    EXPECT_EQ(std::make_pair(std::string(kApp), CommandLine()), EffectiveVerb(kChosenUrlClass));
    ASSERT_TRUE(browser::RestoreDefaultBrowser(kBase, kApp, registry));
    EXPECT_EQ(userLayer, UserLayer());
    // A refused write shows in the trace as "denied", so no "denied" means no machine write was
    // attempted.
    EXPECT_EQ(std::string::npos, registry.Trace().find("denied")) << registry.Trace();
}

// The command line quotes the path and adds a quoted "%1"; the icon reference is the bare path
// followed by ",0".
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

// Reads a whole file and returns an empty string if it cannot be opened; reading stops at end of
// file (zero bytes read) or on a read error.
std::string ReadFile(const std::wstring& path) {
    toolkit::UniqueFile file(
        ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    std::string text;
    char buffer[4096];
    DWORD got = 0;
    while (file && ::ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr) && got > 0) text.append(buffer, got);
    return text;
}

// The round trip again, run by a copy of this program in a folder with blanks
// and a name outside the code page.
TEST(DefaultBrowserPathTest, ProgramPathWithBlanksAndAnyLettersStaysWhole) {
    wchar_t temp[MAX_PATH];
    ASSERT_NE(0u, ::GetTempPathW(MAX_PATH, temp));
    // Blanks plus Greek and CJK letters, so any narrow or unquoted handling of the module path
    // would break the run.
    const std::wstring folder = std::wstring(temp) + L"Cardbridge folder \u03a9mega \u5bc6\u7801";
    const std::wstring copy = folder + L"\\browser tests.exe";
    // The report's path goes through the copy's narrow command line: it stays in the code page.
    const std::wstring report = std::wstring(temp) + L"cardbridge-path-report.xml";
    ::CreateDirectoryW(folder.c_str(), nullptr);
    // Copies this test binary, so the child reports its own path from inside the odd folder.
    ASSERT_TRUE(::CopyFileW(toolkit::WideText(toolkit::ModulePath()).c_str(), copy.c_str(), FALSE));
    // Runs only the round-trip test in the copy and writes its results as XML to the report.
    std::wstring commandLine =
        L"\"" + copy +
        L"\" --gtest_filter=DefaultBrowserTest.EveryUserGetsTheProgramDuringARunAndTheirOwnLayerBackAfterIt "
        L"\"--gtest_output=xml:" +
        report + L"\"";
    STARTUPINFOW startup{sizeof startup};
    PROCESS_INFORMATION process{};
    // CreateProcessW may modify the command buffer, which is why it gets the string's writable
    // data.
    ASSERT_TRUE(::CreateProcessW(copy.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                 &startup, &process));
    toolkit::UniqueKernelHandle child(process.hProcess);
    toolkit::UniqueKernelHandle childThread(process.hThread);
    ::WaitForSingleObject(child.get(), INFINITE);
    // Starts at 1, so if GetExitCodeProcess fails the test does not read it as success.
    DWORD exitCode = 1;
    ::GetExitCodeProcess(child.get(), &exitCode);
    // The report is read before cleanup, which deletes it along with the copy and its folder.
    const std::string result = ReadFile(report);
    ::DeleteFileW(report.c_str());
    ::DeleteFileW(copy.c_str());
    ::RemoveDirectoryW(folder.c_str());

    EXPECT_EQ(0u, exitCode);
    // Exit code 0 alone would also follow a filter that matched no test; finding the test's name
    // shows it actually ran.
    EXPECT_NE(std::string::npos, result.find("name=\"EveryUserGetsTheProgramDuringARunAndTheirOwnLayerBackAfterIt\""))
        << result;
    EXPECT_NE(std::string::npos, result.find("failures=\"0\"")) << result;
}

// A takeover that raises puts back what it had changed before the error goes on.
TEST(DefaultBrowserCasesTest, FailingTakeoverPutsBackWhatItChanged) {
    // The length argument keeps the embedded zero bytes: the four bytes store the DWORD 1.
    const std::string dword("\x01\x00\x00\x00", 4);
    const struct {
        const char* name;
        std::function<void(testsupport::FaultyRegistry&)> fault;
        const char* error;
    } cases[] = {
        {"non-string verb of the machine's class",
         [&](testsupport::FaultyRegistry&) {
             // A machine class whose default verb is a DWORD: reading it during the takeover
             // raises the type error.
             SetRegistryValue(HKEY_LOCAL_MACHINE, ShellKey("https"), "", REG_DWORD, dword);
         },
         "Invalid data type for ''"},
        {"non-string verb of the user's chosen class",
         [&](testsupport::FaultyRegistry&) {
             SetRegistryValue(HKEY_CURRENT_USER, ShellKey(kChosenHtmlClass), "", REG_DWORD, dword);
         },
         "Invalid data type for ''"},
        {"refused record", [](testsupport::FaultyRegistry& r) { r.RefuseWritesOf("Existed"); },
         "Failed to set data for 'Existed'"},
        {"class key the user may not write",
         [](testsupport::FaultyRegistry& r) { r.RefuseWritesUnder(HKEY_CURRENT_USER, ShellKey("http")); },
         "Failed to set data for ''"},
        {"read-only user classes",
         [](testsupport::FaultyRegistry& r) { r.RefuseWritesUnder(HKEY_CURRENT_USER, "Software\\Classes"); },
         "Failed to set data for ''"},
        {"refused Start-menu client",
         [](testsupport::FaultyRegistry& r) { r.RefuseWritesUnder(HKEY_CURRENT_USER, std::string(kClients) + "\\Cardbridge"); },
         "Failed to set data for ''"},
        {"refused per-user backup write", [](testsupport::FaultyRegistry& r) { r.RefuseWritesOf("UserMenuInternet"); },
         "Failed to set data for 'UserMenuInternet'"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        testsupport::ScratchRegistry scratch;
        WriteMachineRegistration("OTHER.EXE");
        WriteUserChoices();
        testsupport::FaultyRegistry registry;
        row.fault(registry);
        const std::string before = UserLayer();
        try {
            browser::TakeOverDefaultBrowser(kBase, kApp, registry);
            // ADD_FAILURE rather than FAIL, so the layer checks below still run and the loop goes
            // on to the next row.
            ADD_FAILURE() << "no error";
        } catch (const toolkit::Error& error) {
            EXPECT_STREQ(row.error, error.what());
        }
        // Whatever the takeover wrote before the error must be gone, and its backup key under
        // Software\Redaviruv with it.
        EXPECT_EQ(before, UserLayer());
        EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, "Software\\Redaviruv"));
    }
}

TEST(DefaultBrowserCasesTest, WithoutAccessToTheBackupKeyNothingChanges) {
    testsupport::ScratchRegistry scratch;
    WriteMachineRegistration();
    const std::string before = UserLayer();
    testsupport::FaultyRegistry registry;
    // When the backup key cannot be opened, the takeover returns false instead of raising, before
    // any change.
    registry.RefuseKey(HKEY_CURRENT_USER, kBackup);

    EXPECT_FALSE(browser::TakeOverDefaultBrowser(kBase, kApp, registry));
    EXPECT_EQ(before, UserLayer());
}

TEST(DefaultBrowserCasesTest, FailingRestoreEndsWithItsError) {
    testsupport::ScratchRegistry scratch;
    WriteMachineRegistration();
    // The user's own verb, which the takeover replaces and the restore should put back.
    SetRegistryString(HKEY_CURRENT_USER, ShellKey("htmlfile"), "", "opennew");
    ASSERT_TRUE(browser::TakeOverDefaultBrowser(kBase, kApp));
    testsupport::FaultyRegistry refusingDefaults;
    // Refuses every write to a default value, which every verb the restore puts back needs.
    refusingDefaults.RefuseWritesOf("");
    try {
        browser::RestoreDefaultBrowser(kBase, kApp, refusingDefaults);
        FAIL() << "no error";
    } catch (const toolkit::Error& error) {
        EXPECT_STREQ("Failed to set data for ''", error.what());
    }
    // The failed restore leaves the program's verb in place; it does not undo the takeover.
    EXPECT_EQ(Sz(kApp), Stored(HKEY_CURRENT_USER, ShellKey("htmlfile"), ""));
}

}  // namespace
