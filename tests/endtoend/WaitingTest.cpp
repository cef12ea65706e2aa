// A run whose page never comes, as RoboForm's verb handler that opens nothing
// makes it: the window names the passcard the run waits for, adds after thirty
// seconds where the page may be and when the run goes on without it, and Stop
// ends it.
#include <gtest/gtest.h>

#include <algorithm>

#include "endtoend/World.h"

namespace {

using driver::MainWindowDriver;
using driver::WaitUntil;

TEST(Waiting, TheWindowNamesThePasscardAndLaterSaysWhereThePageMayBe) {
    endtoend::PasscardFolder passcards({"First", "Second"});
    endtoend::WorldSetting openNothing("RoboForm", "OpenNothing", 1);
    const std::string registration = endtoend::BrowserRegistration();
    endtoend::RunningProgram program;
    ASSERT_TRUE(program.Shown());
    auto& window = program.Window();
    EXPECT_EQ("", window.WaitingText());

    // The run cannot wait before Start is pressed, so the hint is due no sooner than thirty seconds after.
    const DWORD pressed = ::GetTickCount();
    const endtoend::ClockTimes wait(endtoend::kPageTimeout);
    ASSERT_TRUE(window.StartConfirmed());
    const std::string waiting = "Waiting for the page of " + window.Items().front().text;
    ASSERT_TRUE(WaitUntil([&] { return window.WaitingText() == waiting; })) << window.WaitingText();
    const auto goesOnAt = wait.Since();  // its verb went out meanwhile
    EXPECT_TRUE(window.ProgressShown());

    ASSERT_TRUE(WaitUntil([&] { return window.WaitingText() != waiting; }));
    EXPECT_GE(::GetTickCount() - pressed, 30000u) << "the hint came early";
    const std::string hint = window.WaitingText().substr(waiting.size());
    const std::string said = "\nThe page may have opened in another program. The run goes on without it at ";
    ASSERT_EQ(said, hint.substr(0, said.size())) << hint;
    EXPECT_TRUE(std::any_of(goesOnAt.begin(), goesOnAt.end(),
                            [&](const std::string& time) { return hint == said + time + "."; }))
        << hint << ": not one of " << ::testing::PrintToString(goesOnAt);
    // The run still waits.
    EXPECT_EQ("0 / 2", window.CountText());
    EXPECT_TRUE(window.StopEnabled());
    EXPECT_NE("", endtoend::RegistryChanges(registration, endtoend::BrowserRegistration()));

    ASSERT_TRUE(window.Press(MainWindowDriver::kStopCommand));
    EXPECT_TRUE(WaitUntil([&] { return window.StartEnabled() && !window.StopEnabled(); }));
    EXPECT_EQ("", window.WaitingText());
    EXPECT_EQ("", endtoend::RegistryChanges(registration, endtoend::BrowserRegistration()));
}

}  // namespace
