// A run on Windows as people have it today, through the shell the test world
// models: the user's recorded choice sends addresses and local pages to their
// own browser (on Windows 11 25H2 the latest choice, while the older one still
// names the browser they had before), the user's classes count over the
// machine's, and nothing of the machine's may be written. During a run every
// kind reaches Cardbridge, after it what it reached before; neither browser is
// asked for anything, the user's layer comes back byte for byte and the
// machine's keys never change. The same holds on Windows 10 and in a world
// without a recorded choice, where the shell uses the classes themselves. What
// a killed run left, of this version or an earlier one, the next start puts back.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "endtoend/World.h"
#include "support/Process.h"
#include "support/ScratchRegistry.h"
#include "support/World.h"
#include "testworld/common/Shell.h"
#include "testworld/common/UserBrowserNotes.h"

namespace {

using driver::WaitUntil;
using endtoend::ShellCommands;

// The kinds whose command does not start Cardbridge.
std::vector<std::string> KindsMissingTheProgram() {
    const std::string program = "\"" + testsupport::BinPath("cardbridge.exe") + "\"";
    std::vector<std::string> missing;
    for (const auto& [target, command] : ShellCommands())
        if (command.rfind(program, 0) != 0) missing.push_back(target + " -> " + command);
    return missing;
}

// What a run must give back: where each kind goes, the user's layer, and the
// machine's keys, which it never changes at all.
struct GivenBack {
    void Expect() const {
        EXPECT_EQ(commands, ShellCommands());
        EXPECT_EQ("", endtoend::RegistryChanges(userLayer, endtoend::UserLayer()));
        EXPECT_EQ("", endtoend::RegistryChanges(machine, endtoend::MachineKeys()));
    }

    const std::map<std::string, std::string> commands = ShellCommands();
    const std::string userLayer = endtoend::UserLayer();
    const std::string machine = endtoend::MachineKeys();
};

// A browser installed for this user alone: its classes in the user's own
// layer, one of them the user's chosen class, one a class the run always takes.
struct BrowserOfTheirOwn {
    BrowserOfTheirOwn() {
        const std::string command = "\"" + testsupport::BinPath("user_browser.exe") + "\" \"%1\"";
        testsupport::SetRegistryString(
            HKEY_CURRENT_USER, "Software\\Classes\\CardbridgeWorld.BrowserURL\\shell\\open\\command", "", command);
        testsupport::SetRegistryString(HKEY_CURRENT_USER, "Software\\Classes\\https\\shell", "", "open");
        testsupport::SetRegistryString(HKEY_CURRENT_USER, "Software\\Classes\\https\\shell\\open\\command", "",
                                       command);
    }
    endtoend::RemovedKey chosenClass{HKEY_CURRENT_USER, "Software\\Classes\\CardbridgeWorld.BrowserURL"};
    endtoend::RemovedKey https{HKEY_CURRENT_USER, "Software\\Classes\\https"};
};

TEST(WindowsToday, ARunConvertsEveryPasscardAndGivesTheUserTheirBrowserBack) {
    for (bool ownBrowser : {false, true}) {
        SCOPED_TRACE(ownBrowser ? "a browser installed for the user alone" : "the world's user");
        std::unique_ptr<BrowserOfTheirOwn> own;
        if (ownBrowser) own = std::make_unique<BrowserOfTheirOwn>();
        endtoend::PasscardFolder passcards({"Card1", "Card2", "Card3"});
        endtoend::SavedCards cards;
        world::ClearOpenedAddresses();
        const GivenBack before;
        endtoend::RunningProgram program;
        ASSERT_TRUE(program.Shown());
        auto& window = program.Window();

        ASSERT_TRUE(window.StartConfirmed());
        ASSERT_TRUE(WaitUntil([&] { return KindsMissingTheProgram().empty(); }))
            << ::testing::PrintToString(KindsMissingTheProgram());
        EXPECT_EQ("", endtoend::RegistryChanges(before.machine, endtoend::MachineKeys())) << "during the run";
        EXPECT_EQ(endtoend::Completed("3 of 3 passcards converted."), window.Answer(IDOK));
        EXPECT_EQ("3 / 3", window.CountText());
        for (const char* card : {"Card1.RoboForm", "Card2.RoboForm", "Card3.RoboForm"})
            EXPECT_GE(endtoend::SavedCards::Card(card).size(), 2u) << card;

        EXPECT_EQ(std::vector<std::string>{}, world::OpenedAddresses()) << "a browser of the user's was asked";
        before.Expect();
    }
}

// A process killed at a few points of a run leaves the takeover in force; the
// next start puts the user's layer back before its window opens. The points
// are ones where no copy started by the shell is on its way: one that came
// after the kill would find no running copy and stay as the first.
TEST(WindowsToday, TheNextStartPutsBackWhatAKilledRunLeft) {
    for (bool onePasscardDone : {false, true}) {
        SCOPED_TRACE(onePasscardDone ? "after a passcard was converted, while the next waits"
                                     : "while the first passcard waits for a page that never comes");
        endtoend::PasscardFolder passcards({"Card1", "Card2"});
        // Its verb runs and its page never comes.
        endtoend::WorldSetting opensNothingForCard2("RoboForm", "OpenNothingFor", "Card2.rfp");
        endtoend::WorldSetting openNothing("RoboForm", "OpenNothing", onePasscardDone ? 0 : 1);
        const GivenBack before;
        {
            endtoend::RunningProgram program;
            ASSERT_TRUE(program.Shown());
            auto& window = program.Window();
            ASSERT_TRUE(window.StartConfirmed());
            ASSERT_TRUE(WaitUntil([&] { return KindsMissingTheProgram().empty(); }));
            const std::string waitsFor = passcards.PasscardPath(onePasscardDone ? "Card2" : "Card1");
            ASSERT_TRUE(WaitUntil([&] { return endtoend::LastPasscard() == waitsFor; }));
            EXPECT_EQ(onePasscardDone ? "1 / 2" : "0 / 2", window.CountText());
            ::TerminateProcess(program.Process().Handle(), 1);
            ASSERT_TRUE(program.Process().Wait(driver::kDeadline));
        }
        EXPECT_NE(before.commands, ShellCommands()) << "the killed run left its takeover";

        endtoend::RunningProgram next;
        ASSERT_TRUE(next.Shown());
        before.Expect();
    }
}

// What HKEY_CLASSES_ROOT shows of a default value on Windows: the user's
// layer over the machine's.
std::string ThroughClassesRoot(const std::string& key) {
    const std::string users = testsupport::RegistryString(HKEY_CURRENT_USER, key, "");
    return users.empty() ? testsupport::RegistryString(HKEY_LOCAL_MACHINE, key, "") : users;
}

// An earlier version took the registration over through HKEY_CLASSES_ROOT and
// was killed during a run. Windows stored each verb's name where it stores a
// value written there, in the user's layer where the user had the class's
// shell key, and the verb's command (a new key) and the backup in the
// machine's. The first start of this version writes back what the backup
// holds wherever the name still stands, before its window opens: the user's
// layer comes back as it was, and nothing of the machine's names the program.
TEST(WindowsToday, TheFirstStartPutsBackAnEarlierVersionsVerbWhereWindowsPlacedIt) {
    constexpr const char* kClassic[] = {"htmlfile", "htmfile", "http", "https"};
    const auto classKey = [](const char* name) { return std::string("Software\\Classes\\") + name; };
    const auto shellKey = [&](const char* name) { return classKey(name) + "\\shell"; };
    endtoend::PasscardFolder passcards({"Card1"});
    std::vector<std::unique_ptr<endtoend::KeptKey>> machineClasses;
    for (const char* name : kClassic)
        machineClasses.push_back(std::make_unique<endtoend::KeptKey>(HKEY_LOCAL_MACHINE, classKey(name)));
    const endtoend::RemovedKey earlierBackup(HKEY_LOCAL_MACHINE, "Software\\Redaviruv");
    // The user's own browser opens local pages through a verb in the user's layer.
    const endtoend::RemovedKey usersPages(HKEY_CURRENT_USER, classKey("htmlfile"));
    testsupport::SetRegistryString(HKEY_CURRENT_USER, shellKey("htmlfile"), "", "open");
    testsupport::SetRegistryString(HKEY_CURRENT_USER, shellKey("htmlfile") + "\\open\\command", "",
                                   "\"" + testsupport::BinPath("user_browser.exe") + "\" \"%1\"");
    const GivenBack before;
    for (const char* name : kClassic) {
        testsupport::SetRegistryString(HKEY_LOCAL_MACHINE, "Software\\Redaviruv\\Cardbridge\\DefaultSettings", name,
                                       ThroughClassesRoot(shellKey(name)));
        const bool usersLayer = testsupport::RegistryKeyExists(HKEY_CURRENT_USER, shellKey(name));
        testsupport::SetRegistryString(usersLayer ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE, shellKey(name), "",
                                       "Cardbridge");
        testsupport::SetRegistryString(HKEY_LOCAL_MACHINE, shellKey(name) + "\\Cardbridge\\command", "",
                                       "\"C:\\Program Files\\Cardbridge 1.0\\cardbridge.exe\" \"%1\"");
    }
    ASSERT_EQ("Cardbridge", testsupport::RegistryString(HKEY_CURRENT_USER, shellKey("htmlfile"), ""));

    endtoend::RunningProgram program;
    ASSERT_TRUE(program.Shown());
    // Everything went back: the program has nothing left to tell.
    EXPECT_EQ(nullptr, driver::WaitForMessageBox(program.Process().Id(), 0));
    EXPECT_EQ(before.commands, ShellCommands());
    EXPECT_EQ("", endtoend::RegistryChanges(before.userLayer, endtoend::UserLayer()));
    for (const char* name : kClassic) {
        EXPECT_NE("Cardbridge", testsupport::RegistryString(HKEY_LOCAL_MACHINE, shellKey(name), "")) << name;
        EXPECT_FALSE(testsupport::RegistryKeyExists(HKEY_LOCAL_MACHINE, shellKey(name) + "\\Cardbridge")) << name;
    }
}

}  // namespace
