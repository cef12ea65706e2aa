// A run held by a passcard whose page never comes, as RoboForm's verb handler
// that opens nothing makes it: Stop gives the list back, the user leaves that
// passcard out, and a new start converts the rest, saying meanwhile how long it
// still needs.
#include <gtest/gtest.h>

#include <memory>

#include "endtoend/World.h"

namespace {

using driver::MainWindowDriver;
using driver::WaitUntil;

std::string TitleOf(const driver::ListItem& item) {
    return item.text.substr(0, item.text.find(" - "));
}

TEST(StoppedRun, TheStallingPasscardIsLeftOutAndANewStartConvertsTheRest) {
    endtoend::PasscardFolder passcards({"Card1", "Card2", "Card3", "Card4"});
    endtoend::SavedCards cards;
    const std::string registration = endtoend::BrowserRegistration();
    auto openNothing = std::make_unique<endtoend::WorldSetting>("RoboForm", "OpenNothing", 1);
    endtoend::RunningProgram program;
    ASSERT_TRUE(program.Shown());
    auto& window = program.Window();
    const auto items = window.Items();
    ASSERT_EQ(4u, items.size());

    ASSERT_TRUE(window.StartConfirmed());
    const std::string stalled = "Waiting for the page of " + items[0].text;
    ASSERT_TRUE(WaitUntil([&] { return window.WaitingText() == stalled; })) << window.WaitingText();
    EXPECT_FALSE(window.ListEnabled());
    EXPECT_EQ("", window.TimeLeftText()) << "nothing converted to take a pace from";

    // Stop: the list and its buttons are the user's again.
    ASSERT_TRUE(window.Press(MainWindowDriver::kStopCommand));
    ASSERT_TRUE(WaitUntil([&] { return window.StartEnabled() && !window.StopEnabled(); }));
    EXPECT_TRUE(window.ListEnabled());
    for (const char* button : {"Select all formcards", "Deselect all formcards", "Invert selection"})
        EXPECT_TRUE(::IsWindowEnabled(window.Button(button))) << button;
    EXPECT_EQ(nullptr, driver::WaitForMessageBox(window.ProcessId(), 0));
    EXPECT_EQ("", endtoend::RegistryChanges(registration, endtoend::BrowserRegistration()));

    window.ToggleItem(0);
    ASSERT_TRUE(WaitUntil([&] { return !window.Items()[0].checked; }));
    openNothing.reset();
    ASSERT_TRUE(window.StartConfirmed());
    EXPECT_TRUE(WaitUntil([&] { return window.CountText().ends_with(" / 3"); })) << window.CountText();
    EXPECT_FALSE(window.ListEnabled());

    // From the first converted passcard on, the window says how long the rest will take.
    ASSERT_TRUE(WaitUntil([&] { return !window.TimeLeftText().empty(); }));
    EXPECT_FALSE(window.Items()[1].enabled);
    EXPECT_NE("0 / 3", window.CountText());

    // While the completion waits for the user, Stop is not offered and the estimate is gone.
    HWND completion = driver::WaitForMessageBox(window.ProcessId());
    ASSERT_NE(nullptr, completion);
    EXPECT_FALSE(window.StopEnabled());
    EXPECT_EQ(0u, driver::MessageBoxText(completion).find("Convertion process completed!"))
        << driver::MessageBoxText(completion);
    EXPECT_EQ("", window.TimeLeftText());
    ASSERT_TRUE(driver::AnswerMessageBox(completion, IDOK));

    const auto after = window.Items();
    EXPECT_TRUE(after[0].enabled && !after[0].checked) << "left out, not converted";
    for (int index = 1; index < 4; ++index) {
        EXPECT_FALSE(after[index].enabled) << after[index].text;
        EXPECT_EQ(4u, endtoend::SavedCards::Card(TitleOf(items[index]) + ".RoboForm").size()) << items[index].text;
    }
    EXPECT_TRUE(endtoend::SavedCards::Card(TitleOf(items[0]) + ".RoboForm").empty());
    EXPECT_TRUE(WaitUntil([&] { return window.StartEnabled() && !window.StopEnabled(); }));
    EXPECT_EQ("", endtoend::RegistryChanges(registration, endtoend::BrowserRegistration()));
}

}  // namespace
