// The warnings column of cardbridge.exe's window with RoboForm or the Redaviruv
// agent missing or the agent not running, and Start's availability with them.
#include <gtest/gtest.h>

#include <memory>

#include "endtoend/World.h"

namespace {

using driver::WaitUntil;
using endtoend::RunningProgram;

// Shown when the agent's helper key is present but the agent is not running; when the key is
// removed, the installed text takes this one's place.
constexpr char kRunningText[] = "To succesfully complete formcards import you should have start Redaviruv";
constexpr char kInstalledText[] = "To succesfully complete formcards import you should have installed Redaviruv";
constexpr char kRoboFormText[] = "To succesfully complete formcards import you should have installed AI Roboform";
// Removing this key from HKEY_LOCAL_MACHINE is what makes the agent count as missing here.
constexpr char kAgentHelperKey[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Browser Helper Objects\\"
    "{560E4A16-2095-4FEB-87DF-3F78B062CCA4}";
// Removing this class from HKEY_LOCAL_MACHINE is what makes the form filler count as missing.
constexpr char kRoboFormProgId[] = "Software\\Classes\\RoboForm.FormFiller";

// One environment: the three flags shape the world before the program starts, and texts is the
// column expected from it.
struct WarningsCase {
    const char* name;
    bool roboFormMissing;
    bool agentMissing;
    bool agentRunning;
    std::vector<std::string> texts;  // the visible texts of the column, top to bottom
};

class Warnings : public testing::TestWithParam<WarningsCase> {};

// Keeps only the wording, dropping panel positions, so whole columns compare as plain string
// lists.
std::vector<std::string> TextsOf(const std::vector<driver::MainWindowDriver::Text>& warnings) {
    std::vector<std::string> texts;
    for (const auto& warning : warnings) texts.push_back(warning.text);
    return texts;
}

// The panels close up under the column's header: each one's title and text share a panel 83 high.
void ExpectClosedUp(const std::vector<driver::MainWindowDriver::Text>& warnings) {
    // Index walks the panel titles 1, 3, …; with five texts, title 1 must sit 21 below the header
    // and title 3 at 21 + 83 = 104 below it, each text at its title's top. An empty column or a
    // lone header runs no iteration.
    for (size_t index = 1; index + 1 < warnings.size(); index += 2) {
        EXPECT_EQ(warnings[0].panelTop + 21 + static_cast<int>(index / 2) * 83, warnings[index].panelTop)
            << warnings[index].text;
        EXPECT_EQ(warnings[index].panelTop, warnings[index + 1].panelTop);
    }
}

TEST_P(Warnings, ShowInTheirOrderAndStartOnlyWithoutThem) {
    const WarningsCase& scenario = GetParam();
    endtoend::PasscardFolder passcards({"One"});
    // Left empty unless the case asks, so a RemovedKey exists only then and lives until the test
    // ends, over the whole run of the program.
    std::unique_ptr<endtoend::RemovedKey> roboForm;
    std::unique_ptr<endtoend::RemovedKey> agent;
    if (scenario.roboFormMissing)
        roboForm = std::make_unique<endtoend::RemovedKey>(HKEY_LOCAL_MACHINE, kRoboFormProgId);
    if (scenario.agentMissing) agent = std::make_unique<endtoend::RemovedKey>(HKEY_LOCAL_MACHINE, kAgentHelperKey);
    // Written before the program starts, so its first check already sees the agent's state.
    endtoend::WorldSetting running("Agent", "Running", scenario.agentRunning ? 1 : 0);

    RunningProgram program;
    ASSERT_TRUE(program.Shown());
    auto& window = program.Window();
    auto warnings = window.VisibleWarnings();
    EXPECT_EQ(scenario.texts, TextsOf(warnings));
    ExpectClosedUp(warnings);
    // Start must be enabled exactly when no warning is expected, and Stop never, since no run has
    // begun; polled rather than read once.
    bool startable = scenario.texts.empty();
    EXPECT_TRUE(WaitUntil([&] { return window.StartEnabled() == startable && !window.StopEnabled(); }));
}

// The last argument names each instantiation by its name field. EverythingWrong keeps the agent
// installed, so it shows the running text, placed above the form filler's warning.
INSTANTIATE_TEST_SUITE_P(
    Environment, Warnings,
    testing::Values(
        WarningsCase{"AllPresent", false, false, true, {}},
        WarningsCase{"AgentNotRunning", false, false, false, {"Warnings:", "Redaviruv", kRunningText}},
        WarningsCase{"RoboFormMissing", true, false, true, {"Warnings:", "AI RoboForm", kRoboFormText}},
        WarningsCase{"AgentMissingNeverSaysNotRunning", false, true, false, {"Warnings:", "Redaviruv", kInstalledText}},
        WarningsCase{"EverythingWrong",
                     true,
                     false,
                     false,
                     {"Warnings:", "Redaviruv", kRunningText, "AI RoboForm", kRoboFormText}},
        WarningsCase{
            "BothMissing", true, true, true, {"Warnings:", "Redaviruv", kInstalledText, "AI RoboForm", kRoboFormText}}),
    [](const testing::TestParamInfo<WarningsCase>& info) { return std::string(info.param.name); });

// The check every five seconds follows the agent: its warning goes when it runs
// again, and comes back when it stops.
TEST(WarningsCheck, FollowsTheAgentStartingAndStopping) {
    endtoend::PasscardFolder passcards({"One"});
    // Held through a pointer so the setting can be dropped mid-test with reset.
    auto stopped = std::make_unique<endtoend::WorldSetting>("Agent", "Running", 0);
    RunningProgram program;
    ASSERT_TRUE(program.Shown());
    auto& window = program.Window();
    ASSERT_EQ((std::vector<std::string>{"Warnings:", "Redaviruv", kRunningText}), TextsOf(window.VisibleWarnings()));

    // With the setting gone, the agent counts as running; the warnings must vanish and Start come
    // back without a restart, through the periodic check alone.
    stopped.reset();
    EXPECT_TRUE(WaitUntil([&] { return window.VisibleWarnings().empty(); }));
    EXPECT_TRUE(WaitUntil([&] { return window.StartEnabled(); }));

    // A fresh setting puts the agent back in the stopped state, which the check must pick up
    // again.
    endtoend::WorldSetting stoppedAgain("Agent", "Running", 0);
    EXPECT_TRUE(WaitUntil([&] { return !window.VisibleWarnings().empty(); }));
    EXPECT_TRUE(WaitUntil([&] { return !window.StartEnabled(); }));
}

// With RoboForm missing, the running warning that goes and comes back takes its
// place above RoboForm's again; Start stays unavailable throughout.
TEST(WarningsCheck, KeepsTheirOrderWhenTheRunningWarningComesBack) {
    endtoend::PasscardFolder passcards({"One"});
    endtoend::RemovedKey roboForm(HKEY_LOCAL_MACHINE, kRoboFormProgId);
    auto stopped = std::make_unique<endtoend::WorldSetting>("Agent", "Running", 0);
    RunningProgram program;
    ASSERT_TRUE(program.Shown());
    auto& window = program.Window();
    const std::vector<std::string> both{"Warnings:", "Redaviruv", kRunningText, "AI RoboForm", kRoboFormText};
    ASSERT_EQ(both, TextsOf(window.VisibleWarnings()));

    stopped.reset();
    // Waiting on the count alone catches the moment the running warning leaves; which warning
    // remains is asserted next.
    ASSERT_TRUE(WaitUntil([&] { return TextsOf(window.VisibleWarnings()).size() == 3; }));
    EXPECT_EQ((std::vector<std::string>{"Warnings:", "AI RoboForm", kRoboFormText}), TextsOf(window.VisibleWarnings()));
    ExpectClosedUp(window.VisibleWarnings());

    endtoend::WorldSetting stoppedAgain("Agent", "Running", 0);
    // Five texts means the running warning is back; the next line checks that it sits above the
    // other one again.
    ASSERT_TRUE(WaitUntil([&] { return TextsOf(window.VisibleWarnings()).size() == 5; }));
    EXPECT_EQ(both, TextsOf(window.VisibleWarnings()));
    ExpectClosedUp(window.VisibleWarnings());
    EXPECT_FALSE(window.StartEnabled());
}

}  // namespace
