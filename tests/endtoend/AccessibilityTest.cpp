// cardbridge.exe as a person using a screen reader meets it: the check list
// read from this process through AccessibleObjectFromWindow, the events a run
// raises, and every action reached with the keyboard alone.
#include <gtest/gtest.h>

#include "endtoend/World.h"
#include "support/Accessibility.h"

#include <commctrl.h>

namespace {

using driver::MainWindowDriver;
using driver::WaitUntil;
using endtoend::RunningProgram;
using testsupport::AccessibleItem;
using testsupport::WinEvent;

constexpr long kAvailable = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
constexpr long kChecked = kAvailable | STATE_SYSTEM_CHECKED;
constexpr long kConverted = kChecked | STATE_SYSTEM_UNAVAILABLE;

// The states of the list's items, without focus and selection, as a screen reader reads them.
std::vector<long> States(IAccessible& list) {
    std::vector<long> states;
    for (const AccessibleItem& item : testsupport::ReadAccessibleChildren(list))
        states.push_back(item.state & ~(STATE_SYSTEM_FOCUSED | STATE_SYSTEM_SELECTED));
    return states;
}

// The window of the program's thread that has the keyboard.
HWND Focus(HWND window) {
    GUITHREADINFO info{sizeof info};
    ::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info);
    return info.hwndFocus;
}

// A key pressed and let go, as the keyboard hands it to the window with the focus.
void PressKey(HWND window, WPARAM key) {
    HWND target = Focus(window);
    ::PostMessageA(target, WM_KEYDOWN, key, 1);
    ::PostMessageA(target, WM_KEYUP, key, 0xC0000001);
}

TEST(Accessibility, AScreenReaderReadsTheListAndHearsARunWithOneFailingPasscard) {
    endtoend::PasscardFolder passcards({"First", "Second", "Third"});
    endtoend::SavedCards cards;
    RunningProgram program;
    ASSERT_TRUE(program.Shown());
    auto& window = program.Window();
    auto list = testsupport::AccessibleOf(window.List());
    ASSERT_TRUE(list);

    AccessibleItem self = testsupport::ReadAccessible(*list.Get(), CHILDID_SELF);
    EXPECT_EQ(ROLE_SYSTEM_LIST, self.role);
    EXPECT_EQ("Please select with check mark formcards you want to convert:", self.name);
    auto texts = window.Items();
    auto items = testsupport::ReadAccessibleChildren(*list.Get());
    ASSERT_EQ(3u, items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(texts[i].text, items[i].name);
        EXPECT_EQ(ROLE_SYSTEM_CHECKBUTTON, items[i].role);
    }
    EXPECT_EQ((std::vector<long>{kChecked, kChecked, kChecked}), States(*list.Get()));

    // Invert is heard as one change of the whole list.
    testsupport::WinEventRecorder recorder(window.ProcessId(), EVENT_OBJECT_REORDER, EVENT_OBJECT_NAMECHANGE);
    driver::Click(window.Button("Invert selection"));
    EXPECT_TRUE(recorder.PumpUntil(
        [&] {
            return States(*list.Get()) == std::vector<long>{kAvailable, kAvailable, kAvailable};
        }, driver::kDeadline));
    EXPECT_TRUE(recorder.PumpUntil([&] { return recorder.Of(EVENT_OBJECT_REORDER, window.List()).size() == 1; }, driver::kDeadline));
    EXPECT_TRUE(recorder.Of(EVENT_OBJECT_STATECHANGE, window.List()).empty());
    // Checked again the way a screen reader does it, by each item's default action.
    for (long child = 1; child <= 3; ++child)
        EXPECT_EQ(S_OK, list->accDoDefaultAction(testsupport::ChildVariant(child)));
    EXPECT_EQ((std::vector<long>{kChecked, kChecked, kChecked}), States(*list.Get()));
    EXPECT_TRUE(
        recorder.PumpUntil([&] { return recorder.Of(EVENT_OBJECT_STATECHANGE, window.List()).size() == 3; }, driver::kDeadline));
    recorder.Clear();

    endtoend::WorldSetting failSecond("Agent", "FailSave",
                                      texts[1].text.substr(0, texts[1].text.find(" - ")) + ".RoboForm");
    ASSERT_TRUE(window.StartConfirmed());
    HWND completed = nullptr;
    EXPECT_TRUE(
        recorder.PumpUntil([&] { return (completed = driver::WaitForMessageBox(window.ProcessId(), 0)) != nullptr; }, driver::kDeadline));
    ASSERT_NE(nullptr, completed);
    EXPECT_EQ(endtoend::Completed("2 of 3 passcards converted.\r\nNot converted:\r\n" +
                                  texts[1].text.substr(0, texts[1].text.find(" - ")) + ": the form card was not saved"),
              driver::MessageBoxText(completed));

    // The converted first and third passcards were announced as they were greyed, and each new count.
    std::vector<LONG> changed;
    for (const WinEvent& event : recorder.Of(EVENT_OBJECT_STATECHANGE, window.List()))
        if (event.object == OBJID_CLIENT) changed.push_back(event.child);
    EXPECT_EQ((std::vector<LONG>{1, 3}), changed);
    EXPECT_GE(recorder.Of(EVENT_OBJECT_NAMECHANGE, window.CountLabel()).size(), 3u);
    EXPECT_EQ("3 / 3", window.CountText());
    ASSERT_TRUE(driver::AnswerMessageBox(completed, IDOK));

    // The object read at the start still answers, now with the converted ones unavailable.
    EXPECT_EQ((std::vector<long>{kConverted, kChecked, kConverted}), States(*list.Get()));
    EXPECT_EQ(E_FAIL, list->accDoDefaultAction(testsupport::ChildVariant(1)));
    EXPECT_EQ(S_OK, list->accDoDefaultAction(testsupport::ChildVariant(2)));
    EXPECT_TRUE(WaitUntil([&] { return !window.Items()[1].checked && window.Items()[0].checked; }));
}

TEST(Accessibility, TheKeyboardReachesTheListTheButtonsAndTheToolBar) {
    endtoend::PasscardFolder passcards({"One", "Two"});
    RunningProgram program;
    ASSERT_TRUE(program.Shown());
    auto& window = program.Window();
    HWND main = window.Window();
    HWND toolBar = window.ToolBar();
    ASSERT_TRUE(WaitUntil([&] { return Focus(main) == window.List(); }));
    ASSERT_TRUE(WaitUntil([&] { return window.StartEnabled(); }));

    // Tab goes round: the list, the three selection buttons, the tool bar, and the list again.
    const HWND order[] = {window.Button("Select all formcards"), window.Button("Deselect all formcards"),
                          window.Button("Invert selection"), toolBar, window.List()};
    for (HWND next : order) {
        PressKey(main, VK_TAB);
        EXPECT_TRUE(WaitUntil([&] { return Focus(main) == next; })) << driver::WindowText(next);
    }
    // Without the keyboard, no tool button stands out.
    EXPECT_EQ(-1, ::SendMessageA(toolBar, TB_GETHOTITEM, 0, 0));

    // Space turns the selected item's check mark over.
    PressKey(main, VK_DOWN);
    ASSERT_TRUE(WaitUntil([&] { return ::SendMessageA(window.List(), LB_GETCURSEL, 0, 0) >= 0; }));
    int selected = static_cast<int>(::SendMessageA(window.List(), LB_GETCURSEL, 0, 0));
    PressKey(main, VK_SPACE);
    EXPECT_TRUE(WaitUntil([&] { return !window.Items()[selected].checked; }));
    EXPECT_TRUE(window.Items()[1 - selected].checked);

    // Space presses a button.
    for (int tabs = 0; tabs < 3; ++tabs) PressKey(main, VK_TAB);
    ASSERT_TRUE(WaitUntil([&] { return Focus(main) == window.Button("Invert selection"); }));
    PressKey(main, VK_SPACE);
    EXPECT_TRUE(
        WaitUntil([&] { return window.Items()[selected].checked && !window.Items()[1 - selected].checked; }));

    // In the tool bar Start is the hot button first; Enter presses it.
    PressKey(main, VK_TAB);
    ASSERT_TRUE(WaitUntil([&] { return Focus(main) == toolBar; }));
    EXPECT_EQ(0, ::SendMessageA(toolBar, TB_GETHOTITEM, 0, 0));
    PressKey(main, VK_RETURN);
    EXPECT_NE("", window.Answer(IDCANCEL));
    // The right arrow passes over Stop, which is not offered, to Exit; Enter ends the program.
    ASSERT_TRUE(WaitUntil([&] { return Focus(main) == toolBar; }));
    PressKey(main, VK_RIGHT);
    EXPECT_TRUE(WaitUntil([&] { return ::SendMessageA(toolBar, TB_GETHOTITEM, 0, 0) == 3; }));
    PressKey(main, VK_RETURN);
    EXPECT_TRUE(program.Process().Wait(driver::kDeadline));
}

}  // namespace
