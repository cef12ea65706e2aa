// A run that ends without its restore (crash, kill, power loss), or an earlier
// version's machine-wide takeover left in place, must not cost the user their
// browser: the next start of the program puts the registration back.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "RegistrationWorld.h"
#include "browser/DefaultBrowser.h"
#include "browser/EarlierTakeover.h"
#include "browser/TakeoverMutex.h"
#include "support/FaultyRegistry.h"
#include "toolkit/Error.h"
#include "toolkit/Handles.h"
#include "toolkit/ProcessUser.h"
#include "toolkit/Text.h"

// After windows.h.
#include <sddl.h>

namespace {

using namespace browsertests;
using testsupport::RegistryKeyExists;
using testsupport::SetRegistryString;

// The registration as a user and the shell see it, the user's layer and the
// machine's classes and clients, and what of a run may stay in the user's hive:
// nothing, once the registration is back.
std::string Registration() {
    return UserLayer() + testsupport::RegistryTreeText(HKEY_CURRENT_USER, "Software\\Redaviruv") +
           testsupport::RegistryTreeText(HKEY_LOCAL_MACHINE, "Software\\Classes") +
           testsupport::RegistryTreeText(HKEY_LOCAL_MACHINE, kClients);
}

// A default value written through HKEY_CLASSES_ROOT, stored where Windows
// stores it: in the user's layer where the key exists there, else in the
// machine's. A key created there is the machine's.
void WriteThroughClassesRoot(const std::string& key, const std::string& value) {
    const std::string path = kClasses + key;
    SetRegistryString(RegistryKeyExists(HKEY_CURRENT_USER, path) ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE, path, "",
                      value);
}

// What an earlier version, which took the registration over through
// HKEY_CLASSES_ROOT, left when it was killed during a run: its verb in the
// classes as Windows placed it, itself as the machine's and the user's
// Start-menu client, and its backup of what HKEY_CLASSES_ROOT showed before.
void WriteEarlierVersionLeftover(const std::string& userClient) {
    for (const char* documentClass : kClassicClasses) {
        SetRegistryString(HKEY_LOCAL_MACHINE, kBackup, documentClass, EffectiveVerb(documentClass).first);
        WriteThroughClassesRoot(std::string(documentClass) + "\\shell", kApp);
        SetRegistryString(HKEY_LOCAL_MACHINE, ShellKey(documentClass) + "\\Cardbridge\\command", "",
                          "\"C:\\Old\\cardbridge.exe\" \"%1\"");
    }
    SetRegistryString(HKEY_LOCAL_MACHINE, kBackup, "MenuInternet", "OTHER.EXE");
    SetRegistryString(HKEY_LOCAL_MACHINE, kBackup, "UserMenuInternet", userClient);
    SetRegistryString(HKEY_LOCAL_MACHINE, kClients, "", kApp);
    SetRegistryString(HKEY_LOCAL_MACHINE, std::string(kClients) + "\\Cardbridge\\shell\\open\\command", "",
                      "cardbridge.exe");
    SetRegistryString(HKEY_CURRENT_USER, kClients, "", kApp);
}

// A user whose own browser opens local pages: its verb in the user's layer of
// "htmlfile", where an earlier version's verb then lands too.
void WriteUsersPageVerb() {
    WriteClass(HKEY_CURRENT_USER, "htmlfile", "open", "Mine\\mine.exe");
}

// The machine's registration, the user's recorded choices, and a verb of the
// user's own for "http" in their layer.
void WriteUserWithAnHttpVerbOfTheirOwn() {
    WriteMachineRegistration("OTHER.EXE");
    WriteUserChoices();
    WriteClass(HKEY_CURRENT_USER, "http", "open", "Mine\\mine.exe");
}

// A takeover whose run never ends: the process is gone without its restore.
void LeaveATakeoverBehind(toolkit::Registry& registry = toolkit::Registry::System()) {
    browser::DefaultBrowserTakeover run(registry);
    run.Begin();
}

TEST(DefaultBrowserRepairTest, StartUpRepairsWhatAnInterruptedRunLeft) {
    testsupport::ScratchRegistry scratch;
    WriteUserWithAnHttpVerbOfTheirOwn();
    const std::string before = Registration();
    LeaveATakeoverBehind();
    // A second run over the leftover keeps the records of what the user had.
    LeaveATakeoverBehind();
    ASSERT_NE(before, Registration());

    EXPECT_TRUE(browser::RepairLeftoverTakeover(kBase, kApp).empty());
    EXPECT_EQ(before, Registration());
}

// A backup damaged or lost after a run was left behind: whatever it still
// holds, the next start and a whole run give the user's layer back exactly,
// and no backup stays. The user had a verb of their own for "http" and
// nothing of "htmlfile" in their layer.
TEST(DefaultBrowserRepairTest, DamagedBackupsGiveTheUsersLayerBackAndGo) {
    const std::string record = std::string(kBackup) + "\\";
    const std::string dword(4, '\0');
    auto set = [](const std::string& key, const char* name, DWORD type, const std::string& bytes) {
        testsupport::SetRegistryValue(HKEY_CURRENT_USER, key, name, type, bytes);
    };
    auto remove = [](const std::string& key, const char* name) {
        ASSERT_EQ(ERROR_SUCCESS, ::RegDeleteKeyValueA(HKEY_CURRENT_USER, key.c_str(), name));
    };
    const std::pair<const char*, std::function<void()>> damages[] = {
        {"Existed missing", [&] { remove(record + "http", "Existed"); }},
        {"Existed of another type", [&] { set(record + "http", "Existed", REG_SZ, Sz("2").second); }},
        {"Existed too long", [&] { set(record + "http", "Existed", REG_DWORD, std::string(8, '\x02')); }},
        {"Existed out of range", [&] { set(record + "htmlfile", "Existed", REG_DWORD, "\x07" + dword.substr(1)); }},
        {"Verb of another type", [&] { set(record + "htmlfile", "Verb", REG_DWORD, dword); }},
        {"Verb of another type, Existed missing",
         [&] {
             set(record + "htmlfile", "Verb", REG_BINARY, "open");
             remove(record + "htmlfile", "Existed");
         }},
        {"stray subkeys",
         [&] {
             set(record + "NoSuchClass", "Verb", REG_SZ, Sz("open").second);
             set(record + "Stray\\Deeper", "", REG_SZ, Sz("x").second);
         }},
        {"a class named by the program with no record",
         [] { ASSERT_EQ(ERROR_SUCCESS, ::RegDeleteTreeA(HKEY_CURRENT_USER, (std::string(kBackup) + "\\htmlfile").c_str())); }},
        {"no record, the verb in an earlier version's machine-wide backup",
         [] {
             ASSERT_EQ(ERROR_SUCCESS, ::RegDeleteTreeA(HKEY_CURRENT_USER, (std::string(kBackup) + "\\http").c_str()));
             SetRegistryString(HKEY_LOCAL_MACHINE, kBackup, "http", "open");
         }},
    };
    const std::pair<const char*, std::function<void()>> nexts[] = {
        {"start", [] { browser::RepairLeftoverTakeover(kBase, kApp); }},
        {"whole run",
         [] {
             browser::DefaultBrowserTakeover run;
             run.Begin();
             run.End();
         }},
    };
    for (const auto& [damage, makeDamage] : damages) {
        for (const auto& [next, doNext] : nexts) {
            SCOPED_TRACE(std::string(damage) + ", then a " + next);
            testsupport::ScratchRegistry scratch;
            WriteUserWithAnHttpVerbOfTheirOwn();
            const std::string before = Registration();
            LeaveATakeoverBehind();
            makeDamage();

            doNext();
            EXPECT_EQ(before, Registration());
        }
    }
}

// What the user or another browser chose during the run, or since a leftover
// run, stays chosen: the restore at a run's end and the repair at the next
// start rewrite only what still names the program.
TEST(DefaultBrowserRepairTest, RestoreAndRepairLeaveLaterChoicesAlone) {
    const std::pair<const char*, std::function<void()>> operations[] = {
        {"restore", [] { browser::RestoreDefaultBrowser(kBase, kApp); }},
        {"repair", [] { browser::RepairLeftoverTakeover(kBase, kApp); }},
    };
    for (const auto& [name, putBack] : operations) {
        SCOPED_TRACE(name);
        testsupport::ScratchRegistry scratch;
        WriteMachineRegistration();
        WriteUserChoices();
        ASSERT_TRUE(browser::TakeOverDefaultBrowser(kBase, kApp));
        SetRegistryString(HKEY_CURRENT_USER, ShellKey(kChosenUrlClass), "", "edit");
        SetRegistryString(HKEY_CURRENT_USER, ShellKey("https") + "\\Other", "", "");
        SetRegistryString(HKEY_CURRENT_USER, kClients, "", "MINE.EXE");

        putBack();
        EXPECT_EQ(Sz("edit"), Stored(HKEY_CURRENT_USER, ShellKey(kChosenUrlClass), ""));
        EXPECT_TRUE(RegistryKeyExists(HKEY_CURRENT_USER, ShellKey("https") + "\\Other"));
        EXPECT_EQ(REG_NONE, Stored(HKEY_CURRENT_USER, ShellKey("https"), "").first);
        EXPECT_EQ(Sz("MINE.EXE"), Stored(HKEY_CURRENT_USER, kClients, ""));
        EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, ShellKey(kChosenUrlClass) + "\\Cardbridge"));
        EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, ShellKey("htmlfile")));
    }
}

TEST(DefaultBrowserRepairTest, StartUpWithoutLeftoverChangesNothing) {
    testsupport::ScratchRegistry scratch;
    WriteMachineRegistration();
    WriteUserChoices();
    const std::string before = Registration() + MachineKeys();

    EXPECT_TRUE(browser::RepairLeftoverTakeover(kBase, kApp).empty());
    EXPECT_EQ(before, Registration() + MachineKeys());
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, kBackup));
}

// An earlier version's leftover is put back machine-wide where the user may
// write there; where not, the machine's keys stay and the program names them.
TEST(DefaultBrowserRepairTest, AnEarlierVersionsMachineWideLeftoverIsPutBackOrNamed) {
    for (bool administrator : {true, false}) {
        SCOPED_TRACE(administrator ? "administrator" : "standard user");
        testsupport::ScratchRegistry scratch;
        WriteMachineRegistration("OTHER.EXE");
        SetRegistryString(HKEY_CURRENT_USER, kClients, "", "MINE.EXE");
        const std::string before = Registration();
        WriteEarlierVersionLeftover("MINE.EXE");
        const std::string machineLeftover = MachineKeys();
        testsupport::FaultyRegistry registry;
        if (!administrator) registry.RefuseWritesUnder(HKEY_LOCAL_MACHINE);

        const std::vector<std::string> left = browser::RepairLeftoverTakeover(kBase, kApp, registry);
        // The user's own choice comes back either way.
        EXPECT_EQ(Sz("MINE.EXE"), Stored(HKEY_CURRENT_USER, kClients, ""));
        if (administrator) {
            EXPECT_TRUE(left.empty());
            EXPECT_EQ(before, Registration());
            continue;
        }
        EXPECT_EQ(machineLeftover, MachineKeys());
        const std::vector<std::string> places = {"HKEY_LOCAL_MACHINE\\Software\\Classes\\htmlfile\\shell",
                                                 "HKEY_LOCAL_MACHINE\\Software\\Classes\\htmfile\\shell",
                                                 "HKEY_LOCAL_MACHINE\\Software\\Classes\\http\\shell",
                                                 "HKEY_LOCAL_MACHINE\\Software\\Classes\\https\\shell",
                                                 std::string("HKEY_LOCAL_MACHINE\\") + kClients};
        EXPECT_EQ(places, left);
        const std::string message = browser::EarlierTakeoverMessage(left);
        for (const std::string& place : places) EXPECT_NE(std::string::npos, message.find(place)) << message;
        EXPECT_NE(std::string::npos, message.find("as administrator")) << message;
        // Started once as administrator, it puts everything back.
        EXPECT_TRUE(browser::RepairLeftoverTakeover(kBase, kApp).empty());
        EXPECT_EQ(before, Registration());
    }
}

// An earlier version's verb that Windows stored in the user's layer comes
// back from the machine-wide backup, or as the fallback verb when the backup
// is gone; it is never taken away.
TEST(DefaultBrowserRepairTest, AnEarlierVersionsVerbInTheUsersLayerIsWrittenBack) {
    for (bool backedUp : {true, false}) {
        SCOPED_TRACE(backedUp ? "with its backup" : "without its backup");
        testsupport::ScratchRegistry scratch;
        WriteMachineRegistration("OTHER.EXE");
        WriteUsersPageVerb();
        WriteEarlierVersionLeftover("OTHER.EXE");
        ASSERT_EQ(Sz(kApp), Stored(HKEY_CURRENT_USER, ShellKey("htmlfile"), ""));
        ASSERT_TRUE(RegistryKeyExists(HKEY_LOCAL_MACHINE, ShellKey("htmlfile") + "\\Cardbridge"));
        if (!backedUp) {
            ASSERT_EQ(ERROR_SUCCESS, ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, kBackup));
        }

        EXPECT_TRUE(browser::RepairLeftoverTakeover(kBase, kApp).empty());
        EXPECT_EQ(Sz(backedUp ? "open" : "opennew"), Stored(HKEY_CURRENT_USER, ShellKey("htmlfile"), ""));
        EXPECT_EQ(Sz("opennew"), Stored(HKEY_LOCAL_MACHINE, ShellKey("htmlfile"), ""));
        EXPECT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, ShellKey("htmlfile") + "\\Cardbridge"));
        EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, kBackup));
    }
}

// A copy whose takeover is in force (here on another thread, owning this
// user's takeover mutex as a copy in another session would) is left alone.
TEST(DefaultBrowserRepairTest, StartUpLeavesATakeoverInForceElsewhereAlone) {
    testsupport::ScratchRegistry scratch;
    WriteMachineRegistration();
    const std::string before = Registration();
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

    browser::RepairLeftoverTakeover(kBase, kApp);
    EXPECT_EQ(Sz(kApp), Stored(HKEY_CURRENT_USER, ShellKey("http"), ""));

    ::SetEvent(finish);
    otherCopy.join();
    browser::RepairLeftoverTakeover(kBase, kApp);
    EXPECT_EQ(before, Registration());
}

// The name of this user's takeover mutex taken first by someone this user may
// not open it from (another user, made to block this one; under Wine the user
// is an administrator, and only SYSTEM may open this one) holds no takeover of
// this user's: the repair goes on.
TEST(DefaultBrowserRepairTest, StartUpRepairsPastAMutexOfItsNameThisUserMayNotOpen) {
    testsupport::ScratchRegistry scratch;
    WriteUserWithAnHttpVerbOfTheirOwn();
    const std::string before = Registration();
    LeaveATakeoverBehind();
    ASSERT_NE(before, Registration());

    PSECURITY_DESCRIPTOR rawDescriptor = nullptr;
    ASSERT_TRUE(::ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:P(A;;GA;;;SY)", SDDL_REVISION_1,
                                                                       &rawDescriptor, nullptr));
    std::unique_ptr<void, decltype(&::LocalFree)> descriptor(rawDescriptor, &::LocalFree);
    SECURITY_ATTRIBUTES attributes{sizeof attributes, rawDescriptor, FALSE};
    const std::wstring name =
        browser::TakeoverMutexName(toolkit::WideText(toolkit::ProcessUser(::GetCurrentProcess())));
    toolkit::UniqueKernelHandle blocker(::CreateMutexW(&attributes, TRUE, name.c_str()));
    ASSERT_TRUE(blocker);
    ASSERT_EQ(nullptr, ::OpenMutexW(MUTEX_ALL_ACCESS, FALSE, name.c_str()));
    ASSERT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), ::GetLastError());

    EXPECT_TRUE(browser::RepairLeftoverTakeover(kBase, kApp).empty());
    EXPECT_EQ(before, Registration());
}

// The user before the run, and what their registration was before any run:
// for a user whose earlier version's run was killed, before that run.
struct World {
    const char* name;
    std::function<void()> before;
    std::function<void()> leftover;
    bool earlierVersionLeftover = false;
};

const World kWorlds[] = {
    {"no recorded choice, per-user client", [] { WriteMachineRegistration("OTHER.EXE"); }, [] {}},
    {"choices naming machine-wide classes, per-user clients key without a value",
     [] {
         WriteMachineRegistration("OTHER.EXE");
         WriteUserChoices();
         ASSERT_EQ(ERROR_SUCCESS, ::RegDeleteKeyValueA(HKEY_CURRENT_USER, kClients, ""));
     },
     [] {}},
    {"classes in the user's layer, one without default verb, a missing chosen class, no per-user clients key",
     [] {
         WriteMachineRegistration("OTHER.EXE");
         WriteUserChoices();
         ASSERT_EQ(ERROR_SUCCESS, ::RegDeleteTreeA(HKEY_CURRENT_USER, "software\\clients"));
         WriteClass(HKEY_CURRENT_USER, kChosenUrlClass, "open", "Mine\\mine.exe");
         SetRegistryString(HKEY_CURRENT_USER, ShellKey("https") + "\\open\\command", "", "mine.exe");
         SetRegistryString(HKEY_CURRENT_USER,
                           "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\"
                           ".htm\\UserChoice",
                           "ProgId", "Missing.HTML");
     },
     [] {}},
    {"an earlier version's machine-wide leftover",
     [] {
         WriteMachineRegistration("OTHER.EXE");
         SetRegistryString(HKEY_CURRENT_USER, kClients, "", "MINE.EXE");
     },
     [] { WriteEarlierVersionLeftover("MINE.EXE"); }, true},
    {"an earlier version's leftover, its verb in the user's layer where the user had one",
     [] {
         WriteMachineRegistration("OTHER.EXE");
         SetRegistryString(HKEY_CURRENT_USER, kClients, "", "MINE.EXE");
         WriteUsersPageVerb();
     },
     [] { WriteEarlierVersionLeftover("MINE.EXE"); }, true},
};

enum class Operation { Takeover, Restore, RepairOfThisVersion, RepairOfEarlierVersion };
enum class Fault { Kill, Refusal };
enum class NextAction { Stop, Close, NextStart };
const char* const kOperationNames[] = {"takeover", "restore", "repair of a leftover run",
                                       "repair of an earlier version"};
const char* const kActionNames[] = {"Stop", "close", "next start"};

struct Case {
    const World* world;
    Operation operation;
    Fault fault;
    int write;
    NextAction action;
};

std::string Describe(const Case& c) {
    return std::string(c.world->name) + ": " + kOperationNames[static_cast<int>(c.operation)] +
           (c.fault == Fault::Kill ? " killed after write " : " refused write ") + std::to_string(c.write) + ", then " +
           kActionNames[static_cast<int>(c.action)];
}

// The world as the program finds it when the operation comes: the earlier
// version's leftover meets the first start; a leftover run of this version is
// one killed after its takeover; a restore ends a run that began.
struct Stage {
    Stage(const World& world, Operation operation) {
        world.before();
        before = Registration();
        world.leftover();
        if (operation != Operation::RepairOfEarlierVersion) browser::RepairLeftoverTakeover(kBase, kApp);
        if (operation == Operation::RepairOfThisVersion) LeaveATakeoverBehind();
        if (operation == Operation::Restore) run.Begin();
    }
    void Perform(Operation operation) {
        if (operation == Operation::Takeover) run.Begin();
        if (operation == Operation::Restore) run.End();
        if (operation >= Operation::RepairOfThisVersion) browser::RepairLeftoverTakeover(kBase, kApp, registry);
    }

    testsupport::ScratchRegistry scratch;
    testsupport::FaultyRegistry registry;
    browser::DefaultBrowserTakeover run{registry};
    std::string before;
};

// Plays one case as the program and the user would. Says whether the
// registration came out as it was, and leaves in trace every registry write
// it made, the next start's included.
bool LeavesRegistrationAsItWas(const Case& c, std::string& trace) {
    Stage stage(*c.world, c.operation);
    const int done = stage.registry.Writes();
    if (c.fault == Fault::Kill)
        stage.registry.StopAfterWrites(done + c.write);
    else
        stage.registry.RefuseWrite(done + c.write);
    bool killed = false;
    try {
        stage.Perform(c.operation);
    } catch (const testsupport::Killed&) {
        // The process is gone: no Stop, no close, only the next start.
        killed = true;
    } catch (const toolkit::Error&) {
        // Shown to the user; the program goes on.
    }
    if (!killed && c.action != NextAction::NextStart) stage.run.End();
    trace = stage.registry.Trace();
    if (c.action == NextAction::Stop) return stage.before == Registration();
    testsupport::FaultyRegistry nextStart;
    const bool nothingLeft = browser::RepairLeftoverTakeover(kBase, kApp, nextStart).empty();
    trace += "next start\n" + nextStart.Trace();
    return nothingLeft && stage.before == Registration();
}

// The writes an operation makes in a world, counted on an undisturbed run.
int WritesOf(const World& world, Operation operation) {
    Stage stage(world, operation);
    const int done = stage.registry.Writes();
    stage.Perform(operation);
    return stage.registry.Writes() - done;
}

// Every registry write of the takeover, the restore and both repairs at start,
// interrupted (the process ends before it) or refused (the write fails once),
// followed by what the user can do next: Stop (only while a run goes on, so
// after a takeover), close, or start the program again. A case that makes the
// same writes as another counts once.
TEST(DefaultBrowserFaultTest, EveryInterruptedOrRefusedWriteLeavesTheRegistrationAsItWas) {
    std::set<std::string> played;
    int cases = 0;
    int kept = 0;
    for (const World& world : kWorlds) {
        for (Operation operation : {Operation::Takeover, Operation::Restore, Operation::RepairOfThisVersion,
                                    Operation::RepairOfEarlierVersion}) {
            if (operation == Operation::RepairOfEarlierVersion && !world.earlierVersionLeftover) continue;
            const int writes = WritesOf(world, operation);
            ASSERT_GT(writes, 0) << world.name << ": " << kOperationNames[static_cast<int>(operation)];
            for (int write = 1; write <= writes; ++write) {
                std::vector<Case> plays = {{&world, operation, Fault::Kill, write, NextAction::NextStart}};
                for (NextAction action : {NextAction::Stop, NextAction::Close, NextAction::NextStart})
                    if (operation == Operation::Takeover || action == NextAction::NextStart)
                        plays.push_back({&world, operation, Fault::Refusal, write, action});
                for (const Case& play : plays) {
                    std::string trace;
                    const bool asItWas = LeavesRegistrationAsItWas(play, trace);
                    EXPECT_TRUE(asItWas) << Describe(play);
                    if (!played.insert(kActionNames[static_cast<int>(play.action)] + trace).second) continue;
                    ++cases;
                    kept += asItWas;
                }
            }
        }
    }
    std::cout << kept << " of " << cases << " cases left the registration as it was\n";
    RecordProperty("kept", std::to_string(kept) + " of " + std::to_string(cases));
}

}  // namespace
