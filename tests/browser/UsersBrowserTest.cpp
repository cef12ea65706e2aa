// The program the user had for each kind of link, found while a run's takeover
// is in force and after it was put back, and the command line it is started
// with; and how an address is read for its kind and its site.
#include <gtest/gtest.h>

#include "RegistrationWorld.h"
#include "browser/DefaultBrowser.h"
#include "browser/LinkKind.h"
#include "browser/UsersBrowser.h"
#include "toolkit/ModulePath.h"

namespace {

using namespace browsertests;
using testsupport::SetRegistryString;

TEST(UsersBrowser, TheCommandLineHasEachPlaceholderReplacedAndItsQuotesKept) {
    const struct {
        const char* command;
        const char* address;
        const char* line;
    } rows[] = {
        {"\"C:\\Program Files\\B\\b.exe\" \"%1\"", "http://a.example/x y",
         "\"C:\\Program Files\\B\\b.exe\" \"http://a.example/x y\""},
        {"b.exe %1", "http://a.example/", "b.exe http://a.example/"},
        {"b.exe -url \"%L\"", "C:\\My Pages\\a.html", "b.exe -url \"C:\\My Pages\\a.html\""},
        {"b.exe \"%1\" --also %l", "https://a.example/", "b.exe \"https://a.example/\" --also https://a.example/"},
        // What the address holds is never read as a placeholder.
        {"b.exe \"%1\"", "https://a.example/?q=%1A%L", "b.exe \"https://a.example/?q=%1A%L\""},
        {"b.exe %2 \"%1\" 100%", "http://a.example/", "b.exe %2 \"http://a.example/\" 100%"},
        {"b.exe", "http://a.example/", "b.exe"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.line, browser::CommandLineFor(row.command, row.address)) << row.command << " " << row.address;
}

TEST(UsersBrowser, AnAddressIsReadForItsKindAndItsSite) {
    const struct {
        const char* address;
        const char* kind;  // nullptr: of no kind a run takes over
        const char* host;
    } rows[] = {
        {"http://Shop.Example/login", "http", "Shop.Example"},
        {"HTTPS://alice:pw@bank.example:8443/x?y#z", "https", "bank.example"},
        {"https:\\\\bank.example\\x", "https", "bank.example"},
        {"shop.example/login", "http", "shop.example"},
        {"shop.example:8080/login", "http", "shop.example"},
        {"http://[::1]:8080/", "http", "[::1]"},
        {"C:\\Pages\\a.HTML", ".html", ""},
        {"C:/Pages/a.htm", ".htm", ""},
        {"\\\\server\\share\\a.html", ".html", ""},
        {"C:\\Pages.html\\a.txt", nullptr, ""},
        {"ftp://files.example/", nullptr, ""},
        {"mailto:alice@example.org", nullptr, ""},
        {"localhost", nullptr, ""},
        {"not an address.example", nullptr, ""},
        {"http://", nullptr, ""},
        {"", nullptr, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.address);
        const std::optional<std::string> kind = browser::LinkKindOf(row.address);
        EXPECT_EQ(row.kind ? std::optional<std::string>(row.kind) : std::nullopt, kind);
        EXPECT_EQ(row.host, browser::HostOf(row.address));
    }
}

constexpr const char* kKinds[] = {"http", "https", ".htm", ".html"};

// The class of the user's own browser for the kind.
std::string ChosenClass(const std::string& kind) {
    return kind[0] == '.' ? kChosenHtmlClass : kChosenUrlClass;
}

std::string Command(const std::string& program) {
    return "\"C:\\Program Files\\" + program + "\" \"%1\"";
}

// Windows 11 25H2's user: the latest choice names their browser, the older
// one the browser before; what the user's own layer holds of their browser's
// classes varies.
class UsersProgram : public ::testing::Test {
protected:
    UsersProgram() {
        WriteMachineRegistration();
        WriteLatestUserChoices();
    }

    // The user's program for each kind before a run, while its takeover is
    // in force, and after it was put back.
    void ExpectEveryKindFinds(const std::optional<std::string>& expected) {
        for (const char* stage : {"before a run", "during a run", "after it"}) {
            SCOPED_TRACE(stage);
            if (std::string(stage) == "during a run") {
                ASSERT_TRUE(browser::TakeOverDefaultBrowser(kBase, kApp));
                ASSERT_EQ("Cardbridge", world::ShellVerb(kChosenUrlClass));
            } else if (std::string(stage) == "after it") {
                ASSERT_TRUE(browser::RestoreDefaultBrowser(kBase, kApp));
            }
            for (const char* kind : kKinds) EXPECT_EQ(expected, browser::UsersBrowserCommand(kind)) << kind;
        }
    }

    testsupport::ScratchRegistry registry_;
};

TEST_F(UsersProgram, IsTheMachinesVerbWhereTheUsersLayerHasNone) {
    ExpectEveryKindFinds(Command("Test Browser\\test.exe"));
}

TEST_F(UsersProgram, IsTheUsersOwnVerbWithItsCommandFromEitherLayer) {
    for (const char* kind : {"http", ".htm"}) {
        const std::string shell = ShellKey(ChosenClass(kind));
        // The user's verb decides which command, though another verb of theirs has one in their layer.
        SetRegistryString(HKEY_CURRENT_USER, shell + "\\read\\command", "", Command("Reader\\read.exe"));
        SetRegistryString(HKEY_CURRENT_USER, shell, "", "edit");
        SetRegistryString(HKEY_LOCAL_MACHINE, shell + "\\edit\\command", "", Command("Editor\\edit.exe"));
    }
    ExpectEveryKindFinds(Command("Editor\\edit.exe"));
}

TEST_F(UsersProgram, IsTheOpenVerbWhereNeitherLayerNamesOne) {
    for (const char* kind : {"http", ".htm"}) {
        const std::string shell = ShellKey(ChosenClass(kind));
        SetRegistryString(HKEY_LOCAL_MACHINE, shell, "", "");
        SetRegistryString(HKEY_LOCAL_MACHINE, shell + "\\view\\command", "", Command("Viewer\\view.exe"));
    }
    ExpectEveryKindFinds(Command("Test Browser\\test.exe"));
    SetRegistryString(HKEY_LOCAL_MACHINE, ShellKey(kChosenUrlClass), "", "view");
    SetRegistryString(HKEY_LOCAL_MACHINE, ShellKey(kChosenHtmlClass), "", "view");
    ExpectEveryKindFinds(Command("Viewer\\view.exe"));
}

// A class whose command would start this program again is passed over: the
// browser the user had before opens the link rather than a copy after a copy.
TEST_F(UsersProgram, NeverStartsThisProgram) {
    for (const char* kind : {"http", ".htm"})
        SetRegistryString(HKEY_LOCAL_MACHINE, ShellKey(ChosenClass(kind)) + "\\open\\command", "",
                          "\"" + toolkit::ModulePath() + "\" \"%1\"");
    ExpectEveryKindFinds(Command("Older Browser\\older.exe"));
}

TEST(UsersBrowser, NoProgramIsFoundWhereNoClassHasACommand) {
    testsupport::ScratchRegistry registry;
    for (const char* kind : kKinds) EXPECT_EQ(std::nullopt, browser::UsersBrowserCommand(kind)) << kind;
    EXPECT_FALSE(browser::OpenWithUsersBrowser("http://news.example/"));
}

}  // namespace
