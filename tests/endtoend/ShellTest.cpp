// The shell of today's Windows as the test world models it, against the
// prefix's own registry: which class and which command an address or a local
// page reaches, in the world as it was built (Windows 11 25H2, where the
// user's own browser is the latest recorded choice and the older choice names
// the browser they had before; Windows 10, where it is the only one; or no
// choice at all), with either choice or none, with the user's classes over the
// machine's, and what actually runs.
#include <gtest/gtest.h>

#include <set>

#include "endtoend/World.h"
#include "support/Process.h"
#include "support/ScratchRegistry.h"
#include "testworld/common/Shell.h"
#include "testworld/common/UserBrowserNotes.h"

namespace {

constexpr char kUserClasses[] = "Software\\Classes\\";

struct Kind {
    const char* target;
    const char* choicesKey;   // where the user's choices are recorded, under HKEY_CURRENT_USER
    const char* chosenClass;  // the class of the user's own browser
    const char* olderClass;   // the class of the browser the user had before
    const char* ownClass;     // without a choice: the protocol's own class, or the one the extension names
    const char* extension;    // nullptr for an address
};

// A "%1" in an address and a page named in another language go through as they are.
const Kind kKinds[] = {
    {"http://shop.example/login", "Software\\Microsoft\\Windows\\Shell\\Associations\\UrlAssociations\\http",
     "CardbridgeWorld.BrowserURL", "CardbridgeWorld.OlderURL", "http", nullptr},
    {"https://bank.example/find?q=%1A", "Software\\Microsoft\\Windows\\Shell\\Associations\\UrlAssociations\\https",
     "CardbridgeWorld.BrowserURL", "CardbridgeWorld.OlderURL", "https", nullptr},
    {"C:\\CardbridgeWorld\\Pages of mine\\Grüße.htm",
     "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.htm", "CardbridgeWorld.BrowserHTML",
     "CardbridgeWorld.OlderHTML", "htmlfile", ".htm"},
    {"C:\\CardbridgeWorld\\pages\\shop-login.HTML",
     "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.html", "CardbridgeWorld.BrowserHTML",
     "CardbridgeWorld.OlderHTML", "htmlfile", ".html"},
};

// Where Windows 11 24H2 and later record the choice (the class in a subkey
// beside its hash), and where earlier Windows do.
std::string LatestChoiceKey(const Kind& kind) {
    return kind.choicesKey + std::string("\\UserChoiceLatest");
}
std::string OlderChoiceKey(const Kind& kind) {
    return kind.choicesKey + std::string("\\UserChoice");
}
std::string LatestChoice(const Kind& kind) {
    return testsupport::RegistryString(HKEY_CURRENT_USER, LatestChoiceKey(kind) + "\\ProgId", "ProgId");
}
std::string OlderChoice(const Kind& kind) {
    return testsupport::RegistryString(HKEY_CURRENT_USER, OlderChoiceKey(kind), "ProgId");
}

// Records the choices as Windows does; nullptr records none, an empty class a
// latest choice whose hash is there without its class.
void RecordChoices(const Kind& kind, const char* latest, const char* older) {
    if (latest) {
        testsupport::SetRegistryString(HKEY_CURRENT_USER, LatestChoiceKey(kind), "Hash", "dGVzdCB3b3JsZA==");
        if (*latest) testsupport::SetRegistryString(HKEY_CURRENT_USER, LatestChoiceKey(kind) + "\\ProgId", "ProgId", latest);
    }
    if (older) testsupport::SetRegistryString(HKEY_CURRENT_USER, OlderChoiceKey(kind), "ProgId", older);
}

bool ChoiceRecorded(const Kind& kind) {
    return !LatestChoice(kind).empty() || !OlderChoice(kind).empty();
}

// The class the world as built opens the kind through: its user's own browser
// wherever a choice is recorded.
std::string WorldsClass(const Kind& kind) {
    return ChoiceRecorded(kind) ? kind.chosenClass : kind.ownClass;
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

TEST(Shell, EveryKindReachesTheUsersOwnBrowserWhereItIsTheRecordedChoiceElseItsOwnClass) {
    const std::string userBrowser = Quoted(testsupport::BinPath("user_browser.exe"));
    std::set<std::string> worlds;
    for (const auto& kind : kKinds) {
        SCOPED_TRACE(kind.target);
        const std::string command = world::ShellCommand(kind.target);
        EXPECT_EQ(WorldsClass(kind), world::ShellClass(kind.target));
        if (!LatestChoice(kind).empty()) {
            worlds.insert("Windows 11 25H2");
            EXPECT_EQ(kind.chosenClass, LatestChoice(kind));
            EXPECT_EQ(kind.olderClass, OlderChoice(kind));
        } else if (!OlderChoice(kind).empty()) {
            worlds.insert("Windows 10");
            EXPECT_EQ(kind.chosenClass, OlderChoice(kind));
        } else {
            worlds.insert("no choice");
        }
        if (ChoiceRecorded(kind)) {
            EXPECT_EQ(userBrowser + " " + Quoted(kind.target), command);
        } else {
            // Installed machine-wide, the user's browser is still not what the shell opens.
            EXPECT_NE("", command);
            EXPECT_EQ(std::string::npos, command.find("user_browser.exe")) << command;
        }
    }
    EXPECT_EQ(1u, worlds.size()) << ::testing::PrintToString(worlds);
}

TEST(Shell, TheLatestRecordedChoiceWinsOverTheOlderOne) {
    const struct {
        const char* latest;
        const char* older;
        const char* opens;
    } choices[] = {
        {"CardbridgeWorld.Latest", "CardbridgeWorld.Older", "CardbridgeWorld.Latest"},
        {"CardbridgeWorld.Latest", nullptr, "CardbridgeWorld.Latest"},
        {nullptr, "CardbridgeWorld.Older", "CardbridgeWorld.Older"},
        {"", "CardbridgeWorld.Older", "CardbridgeWorld.Older"},
    };
    for (const auto& kind : kKinds) {
        for (const auto& row : choices) {
            SCOPED_TRACE(std::string(kind.target) + ", latest " + (row.latest ? row.latest : "none") + ", older " +
                         (row.older ? row.older : "none"));
            endtoend::RemovedKey recorded(HKEY_CURRENT_USER, kind.choicesKey);
            RecordChoices(kind, row.latest, row.older);
            EXPECT_EQ(row.opens, world::ShellClass(kind.target));
        }
    }
}

TEST(Shell, WithoutARecordedChoiceTheProtocolsOwnClassOrTheOneTheExtensionNamesIsUsed) {
    for (const auto& kind : kKinds) {
        SCOPED_TRACE(kind.target);
        endtoend::RemovedKey choices(HKEY_CURRENT_USER, kind.choicesKey);
        EXPECT_EQ(kind.ownClass, world::ShellClass(kind.target));
        if (!kind.extension) continue;
        // The extension too is read with the user's classes over the machine's.
        const std::string extension = kUserClasses + std::string(kind.extension);
        endtoend::RemovedKey usersExtension(HKEY_CURRENT_USER, extension);
        testsupport::SetRegistryString(HKEY_CURRENT_USER, extension, "", "CardbridgeWorld.UsersPage");
        EXPECT_EQ("CardbridgeWorld.UsersPage", world::ShellClass(kind.target));
    }
}

// What the user's layer holds of the class: a default verb of its own (or
// none, leaving the machine's) and that verb's command.
struct UsersLayer {
    const char* defaultVerb;  // nullptr: no shell key's default in the user's layer
    const char* verb;
};

const UsersLayer kUsersLayers[] = {
    {"cardbridgeworld.view", "cardbridgeworld.view"},
    {nullptr, "open"},
};

TEST(Shell, TheUsersClassesOverTheMachinesGiveTheVerbAndItsCommand) {
    constexpr char kUsersCommand[] = "\"C:\\Program Files\\Users Own\\opener.exe\" --from-user \"%1\"";
    for (const auto& kind : kKinds) {
        for (const auto& layer : kUsersLayers) {
            SCOPED_TRACE(std::string(kind.target) + " with the verb " + layer.verb);
            const std::string usersClass = kUserClasses + WorldsClass(kind);
            endtoend::RemovedKey removed(HKEY_CURRENT_USER, usersClass);
            if (layer.defaultVerb)
                testsupport::SetRegistryString(HKEY_CURRENT_USER, usersClass + "\\shell", "", layer.defaultVerb);
            testsupport::SetRegistryString(HKEY_CURRENT_USER, usersClass + "\\shell\\" + layer.verb + "\\command", "",
                                           kUsersCommand);
            EXPECT_EQ("\"C:\\Program Files\\Users Own\\opener.exe\" --from-user " + Quoted(kind.target),
                      world::ShellCommand(kind.target));
        }
    }
}

// Each browser notes what it opens, the one the user had before as its own.
TEST(Shell, OpeningRunsTheChosenBrowserWhichNotesEachAddress) {
    world::ClearOpenedAddresses();
    std::vector<std::string> opened;
    for (const auto& kind : kKinds) {
        for (bool latest : {true, false}) {
            SCOPED_TRACE(std::string(kind.target) + (latest ? ", the user's browser chosen over the older one"
                                                            : ", only the older browser chosen"));
            endtoend::RemovedKey choices(HKEY_CURRENT_USER, kind.choicesKey);
            RecordChoices(kind, latest ? kind.chosenClass : nullptr, kind.olderClass);
            const toolkit::UniqueKernelHandle browser = world::ShellOpen(kind.target);
            ASSERT_TRUE(browser);
            ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(browser.get(), driver::kDeadline));
            DWORD exitCode = 1;
            EXPECT_TRUE(::GetExitCodeProcess(browser.get(), &exitCode));
            EXPECT_EQ(0u, exitCode);
            opened.push_back((latest ? "" : world::kOlderBrowserNote) + std::string(kind.target));
        }
    }
    EXPECT_EQ(opened, world::OpenedAddresses());
    world::ClearOpenedAddresses();
}

}  // namespace
