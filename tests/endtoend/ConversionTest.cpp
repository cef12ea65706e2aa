// Whole runs of cardbridge.exe in the test world: Start pressed and confirmed
// through the window, RoboForm's and the agent's stand-ins doing their part,
// the window's progress read back, and the browser registration given back.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "endtoend/World.h"

namespace {

using driver::MainWindowDriver;
using driver::WaitUntil;
using endtoend::RunningProgram;

std::vector<std::string> Titles(int count) {
    std::vector<std::string> titles;
    for (int number = 1; number <= count; ++number) titles.push_back("Card" + std::to_string(number));
    return titles;
}

// The passcard's title, from the list's "title - address".
std::string TitleOf(const driver::ListItem& item) {
    return item.text.substr(0, item.text.find(" - "));
}

std::vector<bool> Enabled(const MainWindowDriver& window) {
    std::vector<bool> enabled;
    for (const auto& item : window.Items()) enabled.push_back(item.enabled);
    return enabled;
}

// A message box of the program as a person sees it: its title and its text.
struct Shown {
    std::string title;
    std::string text;
};

// Waits for the program's next message box and answers it with the button.
Shown AnswerBox(const MainWindowDriver& window, int buttonId) {
    HWND box = driver::WaitForMessageBox(window.ProcessId());
    if (!box) return {};
    Shown shown{driver::WindowText(box), driver::MessageBoxText(box)};
    EXPECT_TRUE(driver::AnswerMessageBox(box, buttonId));
    return shown;
}

// The idle look: no progress, list and buttons usable.
void ExpectIdle(MainWindowDriver& window) {
    EXPECT_FALSE(window.ProgressShown());
    EXPECT_TRUE(window.ListEnabled());
    EXPECT_TRUE(::IsWindowEnabled(window.Button("Select all formcards")));
    EXPECT_TRUE(WaitUntil([&] { return window.StartEnabled() && !window.StopEnabled(); }));
}

// Passcards named in any language, in a directory so named, beside an ANSI one:
// each listed under its own name, converted, and its card named after it.
TEST(Conversion, PasscardsNamedInAnyLanguageAreListedAndConverted) {
    const std::vector<std::string> titles{"Alpha", "Сбербанк", "微博", "Ωmega"};
    endtoend::PasscardFolder passcards(titles, "Пароли 密码");
    endtoend::SavedCards cards;
    RunningProgram program;
    ASSERT_TRUE(program.Shown());
    auto& window = program.Window();
    std::vector<std::string> listed;
    for (const auto& item : window.Items()) listed.push_back(item.text);
    std::sort(listed.begin(), listed.end());
    std::vector<std::string> expected;
    for (const auto& title : titles) expected.push_back(title + " - http://shop.example/login");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, listed);

    ASSERT_TRUE(window.StartConfirmed());
    EXPECT_EQ(endtoend::Completed("4 of 4 passcards converted."), window.Answer(IDOK));
    EXPECT_EQ("4 / 4", window.CountText());
    EXPECT_EQ((std::vector<bool>{false, false, false, false}), Enabled(window));
    for (const auto& title : titles)
        EXPECT_EQ((std::vector<std::string>{title + ".RoboForm", "http://shop.example/login", "login=" + title,
                                            "password=secret"}),
                  endtoend::SavedCards::Card(title + ".RoboForm"))
            << title;
}

TEST(Conversion, TenPasscardsWithTheThirdFailingThenStopAndContinueWithWhatIsLeft) {
    endtoend::PasscardFolder passcards(Titles(10));
    endtoend::SavedCards cards;
    std::string registration = endtoend::BrowserRegistration();
    RunningProgram program;
    ASSERT_TRUE(program.Shown());
    auto& window = program.Window();
    auto items = window.Items();
    ASSERT_EQ(10u, items.size());
    auto failThird = std::make_unique<endtoend::WorldSetting>("Agent", "FailSave", TitleOf(items[2]) + ".RoboForm");

    ASSERT_TRUE(window.StartConfirmed());
    ASSERT_TRUE(WaitUntil([&] { return window.CountText() == "3 / 10"; })) << window.CountText();
    EXPECT_EQ(3, window.ProgressPosition());
    EXPECT_EQ(10, window.ProgressMaximum());
    std::vector<bool> enabled = Enabled(window);
    EXPECT_EQ((std::vector<bool>{false, false, true}), std::vector<bool>(enabled.begin(), enabled.begin() + 3));
    EXPECT_TRUE(window.ProgressShown());
    EXPECT_FALSE(window.ListEnabled());
    EXPECT_FALSE(::IsWindowEnabled(window.Button("Invert selection")));
    EXPECT_TRUE(window.StopEnabled());
    EXPECT_FALSE(window.StartEnabled());
    EXPECT_GE(endtoend::SavedCards::Card(TitleOf(items[0]) + ".RoboForm").size(), 2u);
    EXPECT_TRUE(endtoend::SavedCards::Card(TitleOf(items[2]) + ".RoboForm").empty());

    // Stop: no message, the progress panel frozen, the list available, Start offered again.
    ASSERT_TRUE(window.Press(MainWindowDriver::kStopCommand));
    EXPECT_TRUE(WaitUntil([&] { return window.StartEnabled() && !window.StopEnabled(); }));
    EXPECT_EQ(nullptr, driver::WaitForMessageBox(window.ProcessId(), 0));
    EXPECT_TRUE(window.ProgressShown());
    EXPECT_EQ("3 / 10", window.CountText());
    EXPECT_TRUE(window.ListEnabled());
    EXPECT_TRUE(::IsWindowEnabled(window.Button("Select all formcards")));
    EXPECT_EQ("", endtoend::RegistryChanges(registration, endtoend::BrowserRegistration()));

    // A new start takes the checked passcards not yet converted: the failed third and the seven after it.
    failThird.reset();
    ASSERT_TRUE(window.StartConfirmed());
    EXPECT_TRUE(WaitUntil([&] { return window.CountText() == "0 / 8"; })) << window.CountText();
    EXPECT_NE("", endtoend::RegistryChanges(registration, endtoend::BrowserRegistration()));
    // The first of them converted.
    ASSERT_TRUE(WaitUntil([&] { return !window.Items()[2].enabled; })) << window.CountText();
    EXPECT_NE("0 / 8", window.CountText());

    // Closing the window during the run stops it first, which gives the
    // registration back. It closes once RoboForm was handed a passcard after it
    // stopped opening pages: no copy the shell started for a page is on its way
    // then, which would find no copy running and stay as the first.
    endtoend::WorldSetting openNothing("RoboForm", "OpenNothing", 1);
    const std::string handed = endtoend::LastPasscard();
    ASSERT_TRUE(WaitUntil([&] { return endtoend::LastPasscard() != handed; }));
    ::PostMessageA(window.Window(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(program.Process().Wait(driver::kDeadline));
    EXPECT_EQ("", endtoend::RegistryChanges(registration, endtoend::BrowserRegistration()));
}

TEST(Conversion, ARunGoesThroughSavesTheCardsAndCompletes) {
    endtoend::PasscardFolder passcards(Titles(3));
    endtoend::SavedCards cards;
    std::string registration = endtoend::BrowserRegistration();
    RunningProgram program;
    ASSERT_TRUE(program.Shown());
    auto& window = program.Window();

    ASSERT_TRUE(window.Press(MainWindowDriver::kStartCommand));
    EXPECT_EQ("Warning", AnswerBox(window, IDOK).title);
    EXPECT_TRUE(WaitUntil([&] { return window.ProgressShown(); }));
    Shown completed = AnswerBox(window, IDOK);
    EXPECT_EQ(endtoend::Completed("3 of 3 passcards converted."), completed.text);
    EXPECT_EQ("Information", completed.title);
    EXPECT_EQ("3 / 3", window.CountText());
    ExpectIdle(window);
    EXPECT_EQ((std::vector<bool>{false, false, false}), Enabled(window));
    EXPECT_EQ("", endtoend::RegistryChanges(registration, endtoend::BrowserRegistration()));
    // Each card: its name, the page RoboForm filled through the relay, and the passcard's fields on it.
    for (const auto& title : Titles(3)) {
        auto card = endtoend::SavedCards::Card(title + ".RoboForm");
        EXPECT_EQ((std::vector<std::string>{title + ".RoboForm", "http://shop.example/login", "login=" + title,
                                            "password=secret"}),
                  card);
    }

    // Select all checks the converted passcards too, but a new start leaves them
    // out: with only those checked, there is nothing to start.
    driver::Click(window.Button("Deselect all formcards"));
    driver::Click(window.Button("Select all formcards"));
    ASSERT_TRUE(WaitUntil([&] { return window.Items()[0].checked && window.Items()[2].checked; }));
    ASSERT_TRUE(window.Press(MainWindowDriver::kStartCommand));
    EXPECT_EQ("Select the passcards to convert", window.Answer(IDOK));
    ExpectIdle(window);
    EXPECT_EQ("", endtoend::RegistryChanges(registration, endtoend::BrowserRegistration()));
}

// Real login addresses with long query strings run past a thousand characters;
// this one is far past what fixed buffers of 512 characters hold.
TEST(Conversion, APasscardWithALongAddressAmongOrdinaryOnesIsListedDrawnAndConverted) {
    testsupport::TempDir dir;
    for (const auto& title : Titles(3))
        dir.Write(title + ".rfp", "URL3:ver1:http://shop.example/login\x01\r\nlogin=" + title + "\r\n");
    const std::string address = "http://shop.example/login?session=" + std::string(3000, 'q');
    dir.Write("Long.rfp", "URL3:ver1:" + address + "\x01\r\nlogin=Long\r\n");
    endtoend::RoboFormDataDir roboForm(dir.Path().substr(0, dir.Path().size() - 1));
    endtoend::SavedCards cards;
    RunningProgram program;
    ASSERT_TRUE(program.Shown());
    auto& window = program.Window();
    auto expectListed = [&] {
        std::vector<std::string> texts;
        for (const auto& item : window.Items()) {
            EXPECT_TRUE(item.checked && item.enabled) << TitleOf(item);
            texts.push_back(item.text);
        }
        std::sort(texts.begin(), texts.end());
        EXPECT_EQ((std::vector<std::string>{"Card1 - http://shop.example/login", "Card2 - http://shop.example/login",
                                            "Card3 - http://shop.example/login", "Long - " + address}),
                  texts);
    };
    expectListed();

    // The whole list drawn again, the long item among the others, and still read back whole.
    HWND list = driver::FindChildren(window.Window(), "ListBox").front();
    ::InvalidateRect(list, nullptr, TRUE);
    EXPECT_TRUE(WaitUntil([&] { return !::GetUpdateRect(list, nullptr, FALSE); }));
    expectListed();

    ASSERT_TRUE(window.StartConfirmed());
    EXPECT_EQ(endtoend::Completed("4 of 4 passcards converted."), window.Answer(IDOK));
    EXPECT_EQ("4 / 4", window.CountText());
    EXPECT_EQ((std::vector<bool>{false, false, false, false}), Enabled(window));
    auto card = endtoend::SavedCards::Card("Long.RoboForm");
    ASSERT_GE(card.size(), 2u);
    EXPECT_EQ(address, card[1]);
}

TEST(Conversion, StartWithNothingCheckedSaysSoAndCancelStartsNothing) {
    endtoend::PasscardFolder passcards(Titles(2));
    std::string registration = endtoend::BrowserRegistration();
    RunningProgram program;
    ASSERT_TRUE(program.Shown());
    auto& window = program.Window();

    ASSERT_TRUE(window.Press(MainWindowDriver::kStartCommand));
    EXPECT_EQ(
        "Redaviruv will convert and import RoboForm data.\r\n"
        "To complete the operation successfully you have to set Internet connection.\r\n"
        "During importing you must niether open html-files nor navigate to web-links.\r\n"
        "This operation may take some time depending on your computer speed and the number of the form cards "
        "imported.\r\nContinue?",
        window.Answer(IDCANCEL));
    ExpectIdle(window);
    EXPECT_EQ("", endtoend::RegistryChanges(registration, endtoend::BrowserRegistration()));

    // Nothing checked: the window says what to do, and asks nothing and runs nothing.
    driver::Click(window.Button("Deselect all formcards"));
    ASSERT_TRUE(WaitUntil([&] { return !window.Items()[0].checked && !window.Items()[1].checked; }));
    const std::string handed = endtoend::LastPasscard();
    ASSERT_TRUE(window.Press(MainWindowDriver::kStartCommand));
    Shown said = AnswerBox(window, IDOK);
    EXPECT_EQ("Select the passcards to convert", said.text);
    EXPECT_EQ("Information", said.title);
    ExpectIdle(window);
    // A confirmation or a completion would follow the answer at once, before the window idles again.
    EXPECT_EQ(nullptr, driver::WaitForMessageBox(window.ProcessId(), 0)) << "a confirmation or a completion";
    EXPECT_EQ((std::vector<bool>{true, true}), Enabled(window));
    EXPECT_EQ(handed, endtoend::LastPasscard());
    EXPECT_EQ("", endtoend::RegistryChanges(registration, endtoend::BrowserRegistration()));
}

// The agent stops while the confirmation is open: the check that allowed Start
// is past, the converter asks again and refuses, and the window keeps its look.
TEST(Conversion, StartRefusedWhenTheAgentStoppedAfterTheCheck) {
    endtoend::PasscardFolder passcards(Titles(2));
    std::string registration = endtoend::BrowserRegistration();
    RunningProgram program;
    ASSERT_TRUE(program.Shown());
    auto& window = program.Window();
    ASSERT_TRUE(WaitUntil([&] { return window.StartEnabled(); }));

    ASSERT_TRUE(window.Press(MainWindowDriver::kStartCommand));
    HWND confirmation = driver::WaitForMessageBox(window.ProcessId());
    ASSERT_NE(nullptr, confirmation);
    endtoend::WorldSetting stopped("Agent", "Running", 0);
    ASSERT_TRUE(driver::AnswerMessageBox(confirmation, IDOK));
    Shown refused = AnswerBox(window, IDOK);
    EXPECT_EQ("Can not start convertion process!", refused.text);
    EXPECT_EQ("Error", refused.title);
    EXPECT_FALSE(window.ProgressShown());
    EXPECT_TRUE(window.ListEnabled());
    EXPECT_TRUE(::IsWindowEnabled(window.Button("Select all formcards")));
    EXPECT_EQ((std::vector<bool>{true, true}), Enabled(window));
    EXPECT_FALSE(window.StopEnabled());
    EXPECT_EQ("", endtoend::RegistryChanges(registration, endtoend::BrowserRegistration()));
    // The window's own check sees the agent stopped and takes Start away: the
    // program is back in its loop, with nothing more to say.
    EXPECT_TRUE(WaitUntil([&] { return !window.VisibleWarnings().empty() && !window.StartEnabled(); }));
    EXPECT_EQ(nullptr, driver::WaitForMessageBox(window.ProcessId(), 0));
}

// One press, one run: a second press while the confirmation is open, or once
// the run is going, opens nothing and restarts nothing. The window handles the
// presses in order, and the Stop pressed after them takes effect only once the
// program idles in its own loop, never while a confirmation waits for an
// answer: what the presses opened shows by then.
TEST(Conversion, StartWhileARunIsGoingDoesNothing) {
    endtoend::PasscardFolder passcards(Titles(2));
    endtoend::WorldSetting openNothing("RoboForm", "OpenNothing", 1);
    RunningProgram program;
    ASSERT_TRUE(program.Shown());
    auto& window = program.Window();

    // Two clicks, the second queued while the first is handled.
    ASSERT_TRUE(window.Press(MainWindowDriver::kStartCommand));
    driver::PressToolButton(window.ToolBar(), MainWindowDriver::kStartCommand);
    EXPECT_EQ("Warning", AnswerBox(window, IDOK).title);
    ASSERT_TRUE(WaitUntil([&] { return window.ProgressShown(); }));
    // Start is not offered during the run; its command reaches the window all the same.
    driver::PressToolButton(window.ToolBar(), MainWindowDriver::kStartCommand);
    ASSERT_TRUE(window.Press(MainWindowDriver::kStopCommand));
    EXPECT_TRUE(WaitUntil([&] { return window.StartEnabled() && !window.StopEnabled(); }));
    EXPECT_EQ(nullptr, driver::WaitForMessageBox(window.ProcessId(), 0)) << "a second confirmation";
    EXPECT_EQ("0 / 2", window.CountText());
}

// The agent stops during a run: its warning appears at the next check, Start
// stays unavailable, and the run goes on to its end undisturbed.
TEST(Conversion, AWarningDuringARunLeavesTheRunAlone) {
    endtoend::PasscardFolder passcards(Titles(4));
    endtoend::SavedCards cards;
    RunningProgram program;
    ASSERT_TRUE(program.Shown());
    auto& window = program.Window();
    ASSERT_TRUE(window.StartConfirmed());
    endtoend::WorldSetting stopped("Agent", "Running", 0);
    ASSERT_TRUE(WaitUntil([&] { return !window.VisibleWarnings().empty(); }));
    EXPECT_TRUE(window.ProgressShown());
    EXPECT_NE("4 / 4", window.CountText()) << "the run is still going";
    EXPECT_TRUE(window.StopEnabled());
    EXPECT_FALSE(window.StartEnabled());

    EXPECT_EQ(endtoend::Completed("4 of 4 passcards converted."), window.Answer(IDOK));
    EXPECT_EQ("4 / 4", window.CountText());
    EXPECT_EQ((std::vector<bool>{false, false, false, false}), Enabled(window));
    for (const auto& title : Titles(4)) EXPECT_EQ(4u, endtoend::SavedCards::Card(title + ".RoboForm").size()) << title;
    EXPECT_FALSE(window.StartEnabled()) << "the warning still shows";
}

}  // namespace
