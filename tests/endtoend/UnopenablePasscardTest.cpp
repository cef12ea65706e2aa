// Passcards the shell cannot hand to RoboForm's verb, a file deleted after the
// listing and a folder named like a passcard: the run reports them at once and
// goes on, and a run of nothing else ends as a finished run does.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "endtoend/World.h"
#include "toolkit/Text.h"

namespace {

using driver::MainWindowDriver;
using driver::WaitUntil;

// The lines of the completion naming the passcards that could not be opened, in list order.
std::string NotOpened(const MainWindowDriver& window, const std::vector<std::string>& titles) {
    std::string lines = "Not converted:";
    for (const auto& item : window.Items()) {
        std::string title = item.text.substr(0, item.text.find(" - "));
        if (std::find(titles.begin(), titles.end(), title) != titles.end())
            lines += "\r\n" + title + ": the passcard could not be opened";
    }
    return lines;
}

// Whether each listed passcard is still enabled, by its title.
std::map<std::string, bool> EnabledByTitle(const MainWindowDriver& window) {
    std::map<std::string, bool> enabled;
    for (const auto& item : window.Items()) enabled[item.text.substr(0, item.text.find(" - "))] = item.enabled;
    return enabled;
}

TEST(UnopenablePasscard, IsReportedAtOnceAndTheRunGoesOn) {
    endtoend::PasscardFolder passcards({"Card1", "Gone", "Card3"});
    ASSERT_TRUE(::CreateDirectoryW(toolkit::WideText(passcards.PasscardPath("Folder")).c_str(), nullptr));
    endtoend::SavedCards cards;
    const std::string registration = endtoend::BrowserRegistration();
    endtoend::RunningProgram program;
    ASSERT_TRUE(program.Shown());
    auto& window = program.Window();
    ASSERT_EQ(4u, window.Items().size());
    ASSERT_TRUE(::DeleteFileW(toolkit::WideText(passcards.PasscardPath("Gone")).c_str()));

    ASSERT_TRUE(window.StartConfirmed());
    EXPECT_EQ(endtoend::Completed("2 of 4 passcards converted.\r\n" + NotOpened(window, {"Gone", "Folder"})),
              window.Answer(IDOK));
    EXPECT_EQ("4 / 4", window.CountText());
    EXPECT_EQ((std::map<std::string, bool>{{"Card1", false}, {"Card3", false}, {"Folder", true}, {"Gone", true}}),
              EnabledByTitle(window));
    EXPECT_EQ(4u, endtoend::SavedCards::Card("Card3.RoboForm").size());
    EXPECT_TRUE(endtoend::SavedCards::Card("Gone.RoboForm").empty());
    EXPECT_EQ("", endtoend::RegistryChanges(registration, endtoend::BrowserRegistration()));

    // Only the two that cannot be opened are left: the run ends inside the start.
    ASSERT_TRUE(WaitUntil([&] { return window.StartEnabled(); }));
    ASSERT_TRUE(window.StartConfirmed());
    EXPECT_EQ(endtoend::Completed("0 of 2 passcards converted.\r\n" + NotOpened(window, {"Gone", "Folder"})),
              window.Answer(IDOK));
    EXPECT_FALSE(window.ProgressShown());
    EXPECT_TRUE(window.ListEnabled());
    EXPECT_TRUE(WaitUntil([&] { return window.StartEnabled() && !window.StopEnabled(); }));
    EXPECT_EQ((std::map<std::string, bool>{{"Card1", false}, {"Card3", false}, {"Folder", true}, {"Gone", true}}),
              EnabledByTitle(window));
    EXPECT_EQ("", endtoend::RegistryChanges(registration, endtoend::BrowserRegistration()));
}

// The first passcard of the run is gone: the count says so while the second waits.
TEST(UnopenablePasscard, CountsAtOnceWhileTheNextOneWaits) {
    endtoend::PasscardFolder passcards({"Card1", "Card2"});
    endtoend::WorldSetting openNothing("RoboForm", "OpenNothing", 1);
    endtoend::RunningProgram program;
    ASSERT_TRUE(program.Shown());
    auto& window = program.Window();
    const auto items = window.Items();
    ASSERT_EQ(2u, items.size());
    const std::string first = items[0].text.substr(0, items[0].text.find(" - "));
    ASSERT_TRUE(::DeleteFileW(toolkit::WideText(passcards.PasscardPath(first)).c_str()));

    ASSERT_TRUE(window.StartConfirmed());
    const std::string waiting = "Waiting for the page of " + items[1].text;
    ASSERT_TRUE(WaitUntil([&] { return window.WaitingText() == waiting; })) << window.WaitingText();
    EXPECT_EQ("1 / 2", window.CountText());
    EXPECT_EQ(1, window.ProgressPosition());
    EXPECT_EQ(2, window.ProgressMaximum());
    EXPECT_TRUE(window.ProgressShown());
    EXPECT_FALSE(window.ListEnabled());
    ASSERT_TRUE(window.Press(MainWindowDriver::kStopCommand));
    EXPECT_TRUE(WaitUntil([&] { return window.StartEnabled() && !window.StopEnabled(); }));
}

}  // namespace
