// A run that ends without its restore (crash, kill, power loss) must not cost
// the user the browser registration: the next takeover keeps the backup, and the
// next start of the program puts the registration back.
#include "browser/DefaultBrowser.h"

#include "BrowserRegistration.h"
#include "support/FaultyRegistry.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <optional>

namespace {

using namespace browsertests;
using testsupport::RegistryKeyExists;
using testsupport::RegistryValue;
using testsupport::SetRegistryString;

class DefaultBrowserRepairTest : public ::testing::Test {
protected:
    testsupport::ScratchRegistry scratch_;
};

TEST_F(DefaultBrowserRepairTest, TakeoverOverALeftoverKeepsTheBackup) {
    WriteTypicalRegistration("FIREFOX.EXE");
    const std::string before = Registration(false);

    ASSERT_TRUE(browser::TakeOverDefaultBrowser(kBase, kApp));
    ASSERT_TRUE(browser::TakeOverDefaultBrowser(kBase, kApp));
    EXPECT_EQ(Sz("opennew"), RegistryValue(HKEY_LOCAL_MACHINE, kBackup, "htmlfile"));
    EXPECT_EQ(Sz("FIREFOX.EXE"), RegistryValue(HKEY_LOCAL_MACHINE, kBackup, "MenuInternet"));
    ASSERT_TRUE(browser::RestoreDefaultBrowser(kBase, kApp));
    EXPECT_EQ(before, Registration(false));
}

TEST_F(DefaultBrowserRepairTest, StartUpRepairsALeftoverTakeover) {
    WriteTypicalRegistration("FIREFOX.EXE");
    const std::string before = Registration(false);
    ASSERT_TRUE(browser::TakeOverDefaultBrowser(kBase, kApp));

    EXPECT_TRUE(browser::RepairLeftoverTakeover(kBase, kApp));
    EXPECT_EQ(before, Registration(false));
    EXPECT_FALSE(browser::RepairLeftoverTakeover(kBase, kApp));
}

TEST_F(DefaultBrowserRepairTest, StartUpWithoutLeftoverChangesNothing) {
    WriteTypicalRegistration();
    const std::string before = Registration(true);

    EXPECT_FALSE(browser::RepairLeftoverTakeover(kBase, kApp));
    EXPECT_EQ(before, Registration(true));
    EXPECT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, kBackup));
}

// A restore stopped after its values but before its deletions leaves only the
// program's own keys; without a per-user choice nothing else shows the leftover.
TEST_F(DefaultBrowserRepairTest, StartUpRemovesLeftoverOwnKeys) {
    WriteTypicalRegistration();
    ASSERT_EQ(ERROR_SUCCESS, ::RegDeleteTreeA(HKEY_CURRENT_USER, "software\\clients"));
    ASSERT_TRUE(browser::TakeOverDefaultBrowser(kBase, kApp));
    const char* verbs[] = {"opennew", "opennew", "open", "open"};
    for (int index = 0; index < 4; ++index)
        SetRegistryString(HKEY_CLASSES_ROOT, ShellKey(kClasses[index]), "", verbs[index]);
    SetRegistryString(HKEY_LOCAL_MACHINE, kClients, "", "IEXPLORE.EXE");

    EXPECT_TRUE(browser::RepairLeftoverTakeover(kBase, kApp));
    for (const char* documentClass : kClasses)
        EXPECT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, ShellKey(documentClass) + "\\Cardbridge")) << documentClass;
    EXPECT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, std::string(kClients) + "\\Cardbridge"));
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, kClients));
}

// What the user or another browser chose since the leftover run stays chosen.
TEST_F(DefaultBrowserRepairTest, StartUpRepairLeavesLaterChoicesAlone) {
    WriteTypicalRegistration();
    ASSERT_TRUE(browser::TakeOverDefaultBrowser(kBase, kApp));
    SetRegistryString(HKEY_CLASSES_ROOT, "http\\shell", "", "firefox");
    SetRegistryString(HKEY_LOCAL_MACHINE, kClients, "", "FIREFOX.EXE");

    EXPECT_TRUE(browser::RepairLeftoverTakeover(kBase, kApp));
    EXPECT_EQ(Sz("opennew"), RegistryValue(HKEY_CLASSES_ROOT, "htmlfile\\shell", ""));
    EXPECT_EQ(Sz("firefox"), RegistryValue(HKEY_CLASSES_ROOT, "http\\shell", ""));
    EXPECT_EQ(Sz("FIREFOX.EXE"), RegistryValue(HKEY_LOCAL_MACHINE, kClients, ""));
    // The per-user choice that still names the program follows the machine-wide one.
    EXPECT_EQ(Sz("FIREFOX.EXE"), RegistryValue(HKEY_CURRENT_USER, kClients, ""));
    EXPECT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, "http\\shell\\Cardbridge"));
    EXPECT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, std::string(kClients) + "\\Cardbridge"));
}

// The user before the run: a first-time user has no backup yet; one who ran the
// program before has the backup of that run, which matches the registration.
struct World {
    const char* name;
    bool ranBefore;
};
constexpr World kWorlds[] = {{"first-time user", false}, {"user who ran it before", true}};

struct Interruption {
    const char* name;
    // Runs up to the operation that is interrupted.
    std::function<void()> prepare;
    std::function<bool(toolkit::Registry&)> interrupted;
};

void Prepare(const World& world) {
    WriteTypicalRegistration();
    if (world.ranBefore) WriteBackupOfTypicalRegistration();
}

// For every write k of the operation, in a fresh registry: stop after write k,
// start the program again, and compare with the registration before the run.
TEST(DefaultBrowserInterruptionTest, EveryInterruptedRunIsRepairedAtTheNextStart) {
    const Interruption interruptions[] = {
        {"takeover", [] {}, [](toolkit::Registry& r) { return browser::TakeOverDefaultBrowser(kBase, kApp, r); }},
        {"restore", [] { ASSERT_TRUE(browser::TakeOverDefaultBrowser(kBase, kApp)); },
         [](toolkit::Registry& r) { return browser::RestoreDefaultBrowser(kBase, kApp, r); }},
    };
    int points = 0;
    int restored = 0;
    for (const World& world : kWorlds) {
        for (const Interruption& interruption : interruptions) {
            int writes = 0;
            {
                testsupport::ScratchRegistry scratch;
                Prepare(world);
                interruption.prepare();
                testsupport::FaultyRegistry counting;
                ASSERT_TRUE(interruption.interrupted(counting));
                writes = counting.Writes();
            }
            ASSERT_GT(writes, 0);
            const int restoredBefore = restored;
            for (int k = 1; k <= writes; ++k) {
                testsupport::ScratchRegistry scratch;
                Prepare(world);
                // Only what the user had matters; the backup, once written, is the program's lasting trace.
                const std::string before = Registration(world.ranBefore);
                interruption.prepare();
                testsupport::FaultyRegistry killedAfterK;
                killedAfterK.StopAfterWrites(k);
                try {
                    interruption.interrupted(killedAfterK);
                } catch (const testsupport::Killed&) {
                }
                browser::RepairLeftoverTakeover(kBase, kApp);
                ++points;
                const std::string after = Registration(world.ranBefore);
                EXPECT_EQ(before, after) << world.name << ", " << interruption.name << " stopped after write " << k;
                if (before == after) ++restored;
            }
            std::cout << world.name << ", " << interruption.name << ": " << restored - restoredBefore << " of "
                      << writes << " restored\n";
        }
    }
    std::cout << restored << " of " << points << " interruption points restored\n";
    RecordProperty("restored", std::to_string(restored) + " of " + std::to_string(points));
}

}  // namespace
