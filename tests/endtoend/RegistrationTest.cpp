// The browser registration through the window of cardbridge.exe: a takeover
// that fails, a user whose own Start-menu choice differs from the machine's,
// and a session that ends during a run.
#include <gtest/gtest.h>

#include "endtoend/World.h"
#include "support/ScratchRegistry.h"

namespace {

using driver::MainWindowDriver;
using driver::WaitUntil;
using endtoend::RunningProgram;

constexpr char kClients[] = "software\\clients\\startmenuinternet";
// The machine's https class, whose default verb a run reads.
constexpr char kHttpsShell[] = "Software\\Classes\\https\\shell";

TEST(Registration, AFailedTakeoverIsShownPutBackAndTheNextStartWorks) {
    endtoend::PasscardFolder passcards({"Card1", "Card2"});
    endtoend::SavedCards cards;
    endtoend::RemovedKey https(HKEY_LOCAL_MACHINE, kHttpsShell);
    testsupport::SetRegistryValue(HKEY_LOCAL_MACHINE, kHttpsShell, "", REG_DWORD, std::string(4, '\1'));
    const std::string registration = endtoend::BrowserRegistration();
    RunningProgram program;
    ASSERT_TRUE(program.Shown());
    auto& window = program.Window();

    ASSERT_TRUE(window.StartConfirmed());
    EXPECT_EQ("Invalid data type for ''", window.Answer(IDOK));
    EXPECT_TRUE(WaitUntil([&] { return window.StartEnabled() && !window.StopEnabled(); }));
    EXPECT_FALSE(window.ProgressShown());
    EXPECT_TRUE(window.ListEnabled());
    EXPECT_EQ("", endtoend::RegistryChanges(registration, endtoend::BrowserRegistration()));
    // Stop's command without a run (its button is not offered) changes nothing.
    driver::PressToolButton(window.ToolBar(), MainWindowDriver::kStopCommand);
    EXPECT_EQ("", endtoend::RegistryChanges(registration, endtoend::BrowserRegistration()));

    // With the class mended, the same window converts.
    testsupport::SetRegistryString(HKEY_LOCAL_MACHINE, kHttpsShell, "", "open");
    const std::string mended = endtoend::BrowserRegistration();
    ASSERT_TRUE(window.StartConfirmed());
    EXPECT_EQ(endtoend::Completed("2 of 2 passcards converted."), window.Answer(IDOK));
    EXPECT_EQ("2 / 2", window.CountText());
    EXPECT_GE(endtoend::SavedCards::Card("Card2.RoboForm").size(), 2u);
    EXPECT_EQ("", endtoend::RegistryChanges(mended, endtoend::BrowserRegistration()));

    ::PostMessageA(window.Window(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(program.Process().Wait(driver::kDeadline));
    EXPECT_EQ("", endtoend::RegistryChanges(mended, endtoend::BrowserRegistration()));
}

TEST(Registration, AUserWhoseOwnBrowserDiffersFromTheMachinesGetsBothBack) {
    endtoend::PasscardFolder passcards({"Card1", "Card2"});
    endtoend::RemovedKey machine(HKEY_LOCAL_MACHINE, kClients);
    endtoend::RemovedKey user(HKEY_CURRENT_USER, kClients);
    testsupport::SetRegistryString(HKEY_LOCAL_MACHINE, kClients, "", "MACHINE.EXE");
    testsupport::SetRegistryString(HKEY_CURRENT_USER, kClients, "", "MINE.EXE");
    const std::string registration = endtoend::BrowserRegistration();
    RunningProgram program;
    ASSERT_TRUE(program.Shown());
    auto& window = program.Window();

    ASSERT_TRUE(window.StartConfirmed());
    ASSERT_TRUE(WaitUntil([&] { return window.CountText() == "0 / 2"; })) << window.CountText();
    EXPECT_EQ(testsupport::RegistryValue(HKEY_CURRENT_USER, kClients, "").second, std::string("Cardbridge", 11));
    EXPECT_EQ(testsupport::RegistryValue(HKEY_LOCAL_MACHINE, kClients, "").second, std::string("MACHINE.EXE", 12));
    EXPECT_EQ(endtoend::Completed("2 of 2 passcards converted."), window.Answer(IDOK));
    EXPECT_EQ("", endtoend::RegistryChanges(registration, endtoend::BrowserRegistration()));
    EXPECT_EQ(testsupport::RegistryValue(HKEY_CURRENT_USER, kClients, "").second, std::string("MINE.EXE", 9));
    EXPECT_EQ(testsupport::RegistryValue(HKEY_LOCAL_MACHINE, kClients, "").second, std::string("MACHINE.EXE", 12));
}

// Windows asks every program whether the session may end, then tells it that
// it ends and ends the process soon after the answer. With RoboForm's verb
// opening nothing the run waits for its first page for as long as the session
// lasts, and no copy started by the shell outlives the test.
TEST(Registration, TheSessionEndingDuringARunPutsTheRegistrationBackFirst) {
    endtoend::PasscardFolder passcards({"Card1", "Card2", "Card3"});
    endtoend::WorldSetting openNothing("RoboForm", "OpenNothing", 1);
    const std::string registration = endtoend::BrowserRegistration();
    RunningProgram program;
    ASSERT_TRUE(program.Shown());
    auto& window = program.Window();
    ASSERT_TRUE(window.StartConfirmed());
    ASSERT_TRUE(WaitUntil([&] { return window.ProgressShown() && window.StopEnabled(); }));
    ASSERT_NE("", endtoend::RegistryChanges(registration, endtoend::BrowserRegistration()));

    EXPECT_TRUE(::SendMessageA(window.Window(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF));
    EXPECT_NE("", endtoend::RegistryChanges(registration, endtoend::BrowserRegistration())) << "asking ends nothing";
    ::SendMessageA(window.Window(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    EXPECT_EQ("", endtoend::RegistryChanges(registration, endtoend::BrowserRegistration()));
    ::TerminateProcess(program.Process().Handle(), 0);
    ASSERT_TRUE(program.Process().Wait(driver::kDeadline));
    EXPECT_EQ("", endtoend::RegistryChanges(registration, endtoend::BrowserRegistration()));
}

}  // namespace
