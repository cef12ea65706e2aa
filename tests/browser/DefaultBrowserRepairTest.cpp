// A run that ends without its restore (crash, kill, power loss) must not cost
// the user the browser registration: the next takeover keeps the backup, and the
// next start of the program puts the registration back.
#include "browser/DefaultBrowser.h"

#include "BrowserRegistration.h"
#include "support/FaultyRegistry.h"
#include "toolkit/Error.h"
#include "toolkit/Handles.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <thread>
#include <vector>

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

// What the user or another browser chose during the run, or since a leftover
// run, stays chosen: the restore at a run's end and the repair at the next
// start rewrite only what still names the program.
TEST(DefaultBrowserLaterChoicesTest, RestoreAndRepairLeaveLaterChoicesAlone) {
    const std::pair<const char*, std::function<bool()>> operations[] = {
        {"restore", [] { return browser::RestoreDefaultBrowser(kBase, kApp); }},
        {"repair", [] { return browser::RepairLeftoverTakeover(kBase, kApp); }},
    };
    for (const auto& [name, putBack] : operations) {
        testsupport::ScratchRegistry scratch;
        WriteTypicalRegistration();
        SetRegistryString(HKEY_CURRENT_USER, kClients, "", "OPERA.EXE");
        ASSERT_TRUE(browser::TakeOverDefaultBrowser(kBase, kApp));
        SetRegistryString(HKEY_CLASSES_ROOT, "http\\shell", "", "firefox");
        SetRegistryString(HKEY_LOCAL_MACHINE, kClients, "", "FIREFOX.EXE");

        EXPECT_TRUE(putBack()) << name;
        EXPECT_EQ(Sz("opennew"), RegistryValue(HKEY_CLASSES_ROOT, "htmlfile\\shell", "")) << name;
        EXPECT_EQ(Sz("firefox"), RegistryValue(HKEY_CLASSES_ROOT, "http\\shell", "")) << name;
        EXPECT_EQ(Sz("FIREFOX.EXE"), RegistryValue(HKEY_LOCAL_MACHINE, kClients, "")) << name;
        EXPECT_EQ(Sz("OPERA.EXE"), RegistryValue(HKEY_CURRENT_USER, kClients, "")) << name;
        EXPECT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, "http\\shell\\Cardbridge")) << name;
        EXPECT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, std::string(kClients) + "\\Cardbridge")) << name;
    }
}

// A leftover whose backup was taken away goes back to the usual values, and
// the repair creates no backup key for it.
TEST_F(DefaultBrowserRepairTest, StartUpRepairWithoutBackupWritesTheUsualValuesAndCreatesNothing) {
    WriteTypicalRegistration();
    ASSERT_TRUE(browser::TakeOverDefaultBrowser(kBase, kApp));
    ASSERT_EQ(ERROR_SUCCESS, ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, kBase));

    EXPECT_TRUE(browser::RepairLeftoverTakeover(kBase, kApp));
    EXPECT_EQ(Sz("opennew"), RegistryValue(HKEY_CLASSES_ROOT, "htmfile\\shell", ""));
    EXPECT_EQ(Sz("open"), RegistryValue(HKEY_CLASSES_ROOT, "https\\shell", ""));
    EXPECT_EQ(Sz("IEXPLORE.EXE"), RegistryValue(HKEY_LOCAL_MACHINE, kClients, ""));
    EXPECT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, "https\\shell\\Cardbridge"));
    EXPECT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, kBase));
    // The per-user choice went with the backup: the machine-wide one applies.
    EXPECT_EQ(REG_NONE, RegistryValue(HKEY_CURRENT_USER, kClients, "").first);
}

// A copy whose takeover is in force (here on another thread, owning the
// machine-wide mutex as a copy in another session would) is left alone.
TEST_F(DefaultBrowserRepairTest, StartUpLeavesATakeoverInForceElsewhereAlone) {
    WriteTypicalRegistration();
    const std::string before = Registration(false);
    HANDLE taken = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE finish = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    toolkit::UniqueKernelHandle takenOwner(taken), finishOwner(finish);
    std::thread otherCopy([&] {
        browser::DefaultBrowserTakeover run;
        run.Begin();
        ::SetEvent(taken);
        ::WaitForSingleObject(finish, INFINITE);
        // Ends without its restore, as a killed copy would.
    });
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(taken, 10000));

    EXPECT_FALSE(browser::RepairLeftoverTakeover(kBase, kApp));
    EXPECT_EQ(Sz("Cardbridge"), RegistryValue(HKEY_CLASSES_ROOT, "http\\shell", ""));

    ::SetEvent(finish);
    otherCopy.join();
    EXPECT_TRUE(browser::RepairLeftoverTakeover(kBase, kApp));
    EXPECT_EQ(before, Registration(false));
}

// The user before the run.
struct World {
    const char* name;
    std::function<void()> prepare;
};

const World kWorlds[] = {
    {"first-time user", [] { WriteTypicalRegistration("FIREFOX.EXE"); }},
    {"returning user",
     [] {
         WriteTypicalRegistration();
         WriteBackupOfTypicalRegistration();
     }},
    {"per-user choice differs",
     [] {
         WriteTypicalRegistration("FIREFOX.EXE");
         SetRegistryString(HKEY_CURRENT_USER, kClients, "", "OPERA.EXE");
     }},
    {"no per-user clients key",
     [] {
         WriteTypicalRegistration("FIREFOX.EXE");
         ASSERT_EQ(ERROR_SUCCESS, ::RegDeleteTreeA(HKEY_CURRENT_USER, "software\\clients"));
     }},
    {"per-user clients key without a value",
     [] {
         WriteTypicalRegistration("FIREFOX.EXE");
         ASSERT_EQ(ERROR_SUCCESS, ::RegDeleteKeyValueA(HKEY_CURRENT_USER, kClients, ""));
     }},
};

enum class Fault { Kill, Refusal };
enum class Operation { Takeover, Restore };
enum class NextAction { Stop, Close, NextStart };

struct Case {
    const World* world;
    Operation operation;
    Fault fault;
    int write;
    NextAction action;
};

std::string Describe(const Case& c) {
    const char* operations[] = {"takeover", "restore"};
    const char* faults[] = {"killed after", "refused"};
    const char* actions[] = {"Stop", "close", "next start"};
    return std::string(c.world->name) + ": " + operations[static_cast<int>(c.operation)] + " " +
           faults[static_cast<int>(c.fault)] + " write " + std::to_string(c.write) + ", then " +
           actions[static_cast<int>(c.action)];
}

// Plays one case as the converter and the program would and says whether the
// user's registration came out as it was before the run.
bool LeavesRegistrationAsItWas(const Case& c) {
    testsupport::ScratchRegistry scratch;
    c.world->prepare();
    // Only what the user had matters; the backup is the program's lasting trace.
    const std::string before = Registration(false);
    {
        testsupport::FaultyRegistry registry;
        browser::DefaultBrowserTakeover run(registry);
        if (c.operation == Operation::Restore) run.Begin();
        const int done = registry.Writes();
        if (c.fault == Fault::Kill)
            registry.StopAfterWrites(done + c.write);
        else
            registry.RefuseWrite(done + c.write);
        try {
            c.operation == Operation::Takeover ? run.Begin() : run.End();
        } catch (const testsupport::Killed&) {
            // The process is gone: no Stop, no close, only the next start.
        } catch (const toolkit::Error&) {
            // Shown to the user; the program goes on.
        }
        if (c.action != NextAction::NextStart) run.End();
        if (c.action == NextAction::Stop) return before == Registration(false);
    }
    browser::RepairLeftoverTakeover(kBase, kApp);
    return before == Registration(false);
}

// The writes an operation makes in a world, counted on an undisturbed run.
int WritesOf(const World& world, Operation operation) {
    testsupport::ScratchRegistry scratch;
    world.prepare();
    testsupport::FaultyRegistry registry;
    browser::DefaultBrowserTakeover run(registry);
    run.Begin();
    const int takeover = registry.Writes();
    run.End();
    return operation == Operation::Takeover ? takeover : registry.Writes() - takeover;
}

// Every registry write of the takeover and of the restore, interrupted (the
// process ends) or refused (the write fails), followed by what the user can do
// next: Stop (only while the run goes on, so after a takeover), close, or
// start the program again.
TEST(DefaultBrowserFaultTest, EveryInterruptedOrRefusedWriteLeavesTheRegistrationAsItWas) {
    int cases = 0;
    int kept = 0;
    for (const World& world : kWorlds) {
        for (Operation operation : {Operation::Takeover, Operation::Restore}) {
            const int writes = WritesOf(world, operation);
            ASSERT_GT(writes, 0) << world.name;
            for (int write = 1; write <= writes; ++write) {
                std::vector<Case> plays = {{&world, operation, Fault::Kill, write, NextAction::NextStart}};
                for (NextAction action : {NextAction::Stop, NextAction::Close, NextAction::NextStart})
                    if (action != NextAction::Stop || operation == Operation::Takeover)
                        plays.push_back({&world, operation, Fault::Refusal, write, action});
                for (const Case& play : plays) {
                    ++cases;
                    const bool asItWas = LeavesRegistrationAsItWas(play);
                    EXPECT_TRUE(asItWas) << Describe(play);
                    kept += asItWas;
                }
            }
        }
    }
    std::cout << kept << " of " << cases << " cases left the registration as it was\n";
    RecordProperty("kept", std::to_string(kept) + " of " + std::to_string(cases));
}

}  // namespace
