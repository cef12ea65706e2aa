// The shell of today's Windows as the test world models it, against the
// prefix's own registry: which class and which command an address or a local
// page reaches, in the world as it was built (with the user's own browser as
// the recorded choice, or with no choice at all), without a choice, with the
// user's classes over the machine's, and what actually runs.
#include <gtest/gtest.h>

#include "endtoend/World.h"
#include "support/Process.h"
#include "support/ScratchRegistry.h"
#include "testworld/common/Shell.h"
#include "testworld/common/UserBrowserNotes.h"

namespace {

constexpr char kUserClasses[] = "Software\\Classes\\";

struct Kind {
    const char* target;
    const char* choiceKey;    // where the user's choice is recorded, under HKEY_CURRENT_USER
    const char* chosenClass;  // the class of the user's own browser the world records there
    const char* ownClass;     // without a choice: the protocol's own class, or the one the extension names
    const char* extension;    // nullptr for an address
};

// A "%1" in an address and a page named in another language go through as they are.
const Kind kKinds[] = {
    {"http://shop.example/login",
     "Software\\Microsoft\\Windows\\Shell\\Associations\\UrlAssociations\\http\\UserChoice",
     "CardbridgeWorld.BrowserURL", "http", nullptr},
    {"https://bank.example/find?q=%1A",
     "Software\\Microsoft\\Windows\\Shell\\Associations\\UrlAssociations\\https\\UserChoice",
     "CardbridgeWorld.BrowserURL", "https", nullptr},
    {"C:\\CardbridgeWorld\\Pages of mine\\Grüße.htm",
     "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.htm\\UserChoice",
     "CardbridgeWorld.BrowserHTML", "htmlfile", ".htm"},
    {"C:\\CardbridgeWorld\\pages\\shop-login.HTML",
     "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.html\\UserChoice",
     "CardbridgeWorld.BrowserHTML", "htmlfile", ".html"},
};

bool ChoiceRecorded(const Kind& kind) {
    return testsupport::RegistryKeyExists(HKEY_CURRENT_USER, kind.choiceKey);
}

// The class the world as built opens the kind through.
std::string WorldsClass(const Kind& kind) {
    return ChoiceRecorded(kind) ? kind.chosenClass : kind.ownClass;
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

TEST(Shell, EveryKindReachesTheUsersOwnBrowserWhereItIsTheRecordedChoiceElseItsOwnClass) {
    const std::string userBrowser = Quoted(testsupport::BinPath("user_browser.exe"));
    size_t recorded = 0;
    for (const auto& kind : kKinds) {
        SCOPED_TRACE(kind.target);
        const std::string command = world::ShellCommand(kind.target);
        EXPECT_EQ(WorldsClass(kind), world::ShellClass(kind.target));
        if (ChoiceRecorded(kind)) {
            ++recorded;
            EXPECT_EQ(kind.chosenClass, testsupport::RegistryString(HKEY_CURRENT_USER, kind.choiceKey, "ProgId"));
            EXPECT_EQ(userBrowser + " " + Quoted(kind.target), command);
        } else {
            // Installed machine-wide, the user's browser is still not what the shell opens.
            EXPECT_NE("", command);
            EXPECT_EQ(std::string::npos, command.find("user_browser.exe")) << command;
        }
    }
    EXPECT_TRUE(recorded == 0 || recorded == std::size(kKinds)) << "choices recorded for " << recorded << " kinds";
}

TEST(Shell, WithoutARecordedChoiceTheProtocolsOwnClassOrTheOneTheExtensionNamesIsUsed) {
    for (const auto& kind : kKinds) {
        SCOPED_TRACE(kind.target);
        endtoend::RemovedKey choice(HKEY_CURRENT_USER, kind.choiceKey);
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

TEST(Shell, OpeningRunsTheChosenBrowserWhichNotesEachAddress) {
    world::ClearOpenedAddresses();
    std::vector<std::string> opened;
    for (const auto& kind : kKinds) {
        SCOPED_TRACE(kind.target);
        // Chosen for the test in either world.
        endtoend::RemovedKey choice(HKEY_CURRENT_USER, kind.choiceKey);
        testsupport::SetRegistryString(HKEY_CURRENT_USER, kind.choiceKey, "ProgId", kind.chosenClass);
        const toolkit::UniqueKernelHandle browser = world::ShellOpen(kind.target);
        ASSERT_TRUE(browser);
        ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(browser.get(), driver::kDeadline));
        DWORD exitCode = 1;
        EXPECT_TRUE(::GetExitCodeProcess(browser.get(), &exitCode));
        EXPECT_EQ(0u, exitCode);
        opened.push_back(kind.target);
    }
    EXPECT_EQ(opened, world::OpenedAddresses());
    world::ClearOpenedAddresses();
}

}  // namespace
