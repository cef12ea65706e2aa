// The user's links while Cardbridge is their browser: opened through the
// world's shell during a run, they reach the user's own browser unless they
// are on a passcard's site; after a killed run, the copy the shell starts for
// one puts the registration back and hands the link on without a window. And
// starting Cardbridge again brings its window back.
#include <gtest/gtest.h>

#include <algorithm>

#include "endtoend/World.h"
#include "testworld/common/Shell.h"
#include "testworld/common/UserBrowserNotes.h"

namespace {

using driver::WaitUntil;
using endtoend::RunningProgram;

constexpr char kCompleted[] = "Convertion process completed!";
// The world's passcards are all on this site.
constexpr char kPasscardsSite[] = "https://SHOP.example/elsewhere";

// Opens the target through the world's shell, as a click on a link does, and
// waits for the program the shell started to end, a copy of Cardbridge while
// a run has the registration. A copy that showed a window is reported.
void OpenLink(const std::string& target) {
    toolkit::UniqueKernelHandle started = world::ShellOpen(target);
    ASSERT_TRUE(started) << target;
    const DWORD id = ::GetProcessId(started.get());
    bool shown = false;
    ASSERT_TRUE(WaitUntil([&] {
        shown = shown || !driver::TopLevelWindows("TCardbridgeMainForm", id).empty();
        return ::WaitForSingleObject(started.get(), 50) == WAIT_OBJECT_0;
    })) << target;
    EXPECT_FALSE(shown) << target << " opened a window";
}

std::vector<std::string> Sorted(std::vector<std::string> texts) {
    std::sort(texts.begin(), texts.end());
    return texts;
}

// The run waits the capture delay for each of its passcards, so there is time
// to open links while it goes on.
TEST(Links, DuringARunOtherSitesReachTheUsersBrowserAndThePasscardsSiteDoesNot) {
    const std::vector<std::string> titles{"Card1", "Card2", "Card3", "Card4", "Card5"};
    endtoend::PasscardFolder passcards(titles);
    endtoend::SavedCards cards;
    world::ClearOpenedAddresses();
    const std::string registration = endtoend::BrowserRegistration();
    RunningProgram program;
    ASSERT_TRUE(program.Shown());
    auto& window = program.Window();
    ASSERT_TRUE(window.StartConfirmed());
    ASSERT_TRUE(WaitUntil([&] { return window.CountText() == "1 / 5"; })) << window.CountText();

    // The passcards' site first: had it gone to the user's browser, that browser would have started first.
    OpenLink(kPasscardsSite);
    const std::vector<std::string> others{"http://news.example/today", "https://mail.example.org/inbox",
                                          "C:\\CardbridgeWorld\\pages\\shop-login.html"};
    for (const std::string& link : others) OpenLink(link);
    EXPECT_TRUE(WaitUntil([&] { return world::OpenedAddresses().size() >= others.size(); }));
    EXPECT_EQ(Sorted(others), Sorted(world::OpenedAddresses()));

    const std::string completion = window.Answer(IDOK);
    EXPECT_EQ(kCompleted, completion.substr(0, completion.find('\r')));
    EXPECT_EQ("5 / 5", window.CountText());
    for (const std::string& title : titles) {
        const std::vector<std::string> card = endtoend::SavedCards::Card(title + ".RoboForm");
        ASSERT_GE(card.size(), 2u) << title;
        EXPECT_EQ("http://shop.example/login", card[1]) << title;
    }
    EXPECT_EQ("", endtoend::RegistryChanges(registration, endtoend::BrowserRegistration()));
    world::ClearOpenedAddresses();
}

TEST(Links, AfterAKilledRunALinkReachesTheUsersBrowserWithoutAWindowAndTheRegistrationIsBack) {
    endtoend::PasscardFolder passcards({"Card1"});
    // The run waits for its page for good.
    endtoend::WorldSetting openNothing("RoboForm", "OpenNothing", 1);
    world::ClearOpenedAddresses();
    const std::string registration = endtoend::BrowserRegistration();
    {
        RunningProgram program;
        ASSERT_TRUE(program.Shown());
        auto& window = program.Window();
        ASSERT_TRUE(window.StartConfirmed());
        ASSERT_TRUE(WaitUntil([&] { return endtoend::LastPasscard() == passcards.PasscardPath("Card1"); }));
        ::TerminateProcess(program.Process().Handle(), 1);
        ASSERT_TRUE(program.Process().Wait(driver::kDeadline));
    }
    ASSERT_NE("", endtoend::RegistryChanges(registration, endtoend::BrowserRegistration()))
        << "the killed run left its takeover";
    ASSERT_NE(std::string::npos, world::ShellCommand("http://news.example/today").find("cardbridge.exe"));

    OpenLink("http://news.example/today");
    EXPECT_TRUE(WaitUntil([&] { return !world::OpenedAddresses().empty(); }));
    EXPECT_EQ(std::vector<std::string>{"http://news.example/today"}, world::OpenedAddresses());
    EXPECT_EQ("", endtoend::RegistryChanges(registration, endtoend::BrowserRegistration()));
    world::ClearOpenedAddresses();
}

TEST(Links, StartingCardbridgeAgainBringsItsMinimizedWindowBack) {
    endtoend::PasscardFolder passcards({"Card1"});
    RunningProgram program;
    ASSERT_TRUE(program.Shown());
    const HWND window = program.Window().Window();
    ::ShowWindow(window, SW_MINIMIZE);
    // Another program is in front meanwhile.
    toolkit::UniqueWindow other(::CreateWindowExA(0, "STATIC", "Another program", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100,
                                                  nullptr, nullptr, nullptr, nullptr));
    ::SetForegroundWindow(other.get());
    ASSERT_TRUE(WaitUntil([&] { return ::IsIconic(window) && ::GetForegroundWindow() == other.get(); }));

    testsupport::ChildProcess again("\"" + testsupport::BinPath("cardbridge.exe") + "\"");
    ASSERT_TRUE(again.Wait(driver::kDeadline));
    EXPECT_TRUE(WaitUntil([&] { return !::IsIconic(window) && ::IsWindowVisible(window); }));
    EXPECT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == window; }));
}

}  // namespace
