// The first copy of cardbridge.exe, as a real process in the test prefix: its
// window as laid out, its list of RoboForm's passcards, its selection buttons,
// its keyboard, the relay it takes and its refusal without a passcard directory.
#include <gtest/gtest.h>

#include <algorithm>

#include "endtoend/World.h"
#include "toolkit/Handles.h"
#include "toolkit/Text.h"

namespace {

using driver::MainWindowDriver;
using driver::WaitUntil;
using endtoend::RunningProgram;
using testsupport::BinPath;
using testsupport::ChildProcess;

RECT RectIn(HWND window, HWND reference) {
    RECT rect;
    ::GetWindowRect(window, &rect);
    ::MapWindowPoints(nullptr, reference, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

std::vector<bool> Checks(const MainWindowDriver& window) {
    std::vector<bool> checks;
    for (const auto& item : window.Items()) checks.push_back(item.checked);
    return checks;
}

TEST(MainWindow, ListsThePasscardsCheckedAndTakesARelay) {
    testsupport::TempDir dir;
    dir.Write("Bank.rfp", "URL3:ver1:https://bank.example/login\x01\r\nuser=a\r\n");
    dir.Write("Mail.rfp", "URL3:ver1:https://mail.example/\x01\r\n");
    endtoend::RoboFormDataDir roboForm(dir.Path().substr(0, dir.Path().size() - 1));

    ChildProcess program("\"" + BinPath("cardbridge.exe") + "\" ignored-argument");
    HWND window = driver::WaitForWindow("TCardbridgeMainForm", program.Id());
    ASSERT_NE(nullptr, window);
    EXPECT_EQ("Cardbridge", driver::WindowText(window));
    RECT client;
    ::GetClientRect(window, &client);
    EXPECT_EQ(578, client.right);
    EXPECT_EQ(532, client.bottom);
    // A sizing border, the system menu and the boxes to minimize and maximize.
    LONG style = ::GetWindowLongA(window, GWL_STYLE);
    EXPECT_EQ(WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
              style & (WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    EXPECT_EQ(0, ::GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);

    auto lists = driver::FindChildren(window, "ListBox");
    ASSERT_EQ(1u, lists.size());
    auto items = driver::ReadCheckList(lists[0]);
    std::vector<std::string> texts;
    for (const auto& item : items) {
        texts.push_back(item.text);
        EXPECT_TRUE(item.checked) << item.text;
        EXPECT_TRUE(item.enabled) << item.text;
    }
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ((std::vector<std::string>{"Bank - https://bank.example/login", "Mail - https://mail.example/"}), texts);

    // No run is going: the relay reaches the window and changes nothing.
    ChildProcess second("\"" + BinPath("cardbridge.exe") + "\" \"https://relayed.example/a b\"");
    ASSERT_TRUE(second.Wait(driver::kDeadline));
    EXPECT_EQ(0u, second.ExitCode());
    EXPECT_TRUE(::IsWindow(window));
    EXPECT_EQ(nullptr, driver::WaitForMessageBox(program.Id(), 0));

    ASSERT_TRUE(driver::CloseWindowAndWait(window));
    ASSERT_TRUE(program.Wait(driver::kDeadline));
    EXPECT_EQ(0u, program.ExitCode());
}

TEST(MainWindow, IsLaidOutWithItsTextsReadableAndTheConverterBeneathThePanels) {
    endtoend::PasscardFolder passcards({"One"});
    RunningProgram program;
    ASSERT_TRUE(program.Shown());
    HWND window = program.Window().Window();

    struct Expected {
        const char* className;
        const char* text;
        RECT rect;  // in the window's client coordinates
        bool visible;
    };
    // Tool bar 22 high; the progress panel hidden, so the list's header follows the tool bar
    // (its label below the header's 2 pixel top edge); the buttons' panel lies inside the
    // list panel's border band of 2 pixels, laid on both sides of its (absent) edges.
    const Expected expected[] = {
        {"Static", "Available form cards to import", {5, 26, 0, 0}, true},
        {"Static", "Please select with check mark formcards you want to convert:", {7, 47, 0, 0}, true},
        {"Button", "Select all formcards", {10, 502, 125, 524}, true},
        {"Button", "Deselect all formcards", {130, 502, 245, 524}, true},
        {"Button", "Invert selection", {250, 502, 365, 524}, true},
        {"Static", "Convert progress", {}, false},
        {"Static", "0 / 0", {}, false},
        {"Static", "Warnings:", {}, false},
    };
    for (const auto& control : expected) {
        HWND child = driver::FindChild(window, control.className, control.text);
        ASSERT_NE(nullptr, child) << control.text;
        EXPECT_EQ(control.visible, ::IsWindowVisible(child) != 0) << control.text;
        if (!control.visible) continue;
        RECT rect = RectIn(child, window);
        EXPECT_EQ(control.rect.left, rect.left) << control.text;
        EXPECT_EQ(control.rect.top, rect.top) << control.text;
        if (control.rect.right) {
            EXPECT_EQ(control.rect.right, rect.right) << control.text;
            EXPECT_EQ(control.rect.bottom, rect.bottom) << control.text;
        }
    }

    // The converter frame is the child at 168, 200, 222 by 131, the last in the stacking order.
    HWND frame = nullptr;
    HWND lastChild = ::GetWindow(::GetWindow(window, GW_CHILD), GW_HWNDLAST);
    for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        RECT rect = RectIn(child, window);
        if (rect.left == 168 && rect.top == 200 && rect.right == 390 && rect.bottom == 331) frame = child;
    }
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ(lastChild, frame);
    POINT inside{200, 250};
    EXPECT_NE(frame, ::ChildWindowFromPointEx(window, inside, CWP_SKIPINVISIBLE));
}

TEST(MainWindow, SelectionButtonsAndTheSpaceKeySetTheCheckMarks) {
    endtoend::PasscardFolder passcards({"A", "B", "C"});
    RunningProgram program;
    ASSERT_TRUE(program.Shown());
    auto& window = program.Window();
    ASSERT_EQ((std::vector<bool>{true, true, true}), Checks(window));

    HWND list = driver::FindChildren(window.Window(), "ListBox").front();
    // The shown window is active and its keyboard goes to the list.
    GUITHREADINFO focus{sizeof focus};
    EXPECT_TRUE(WaitUntil(
        [&] {
            return ::GetGUIThreadInfo(::GetWindowThreadProcessId(window.Window(), nullptr), &focus) &&
                   focus.hwndFocus == list;
        }));
    ::SendMessageA(list, LB_SETCURSEL, 1, 0);
    ::PostMessageA(list, WM_CHAR, ' ', 0);
    EXPECT_TRUE(WaitUntil([&] { return Checks(window) == std::vector<bool>{true, false, true}; }));

    driver::Click(window.Button("Invert selection"));
    EXPECT_TRUE(WaitUntil([&] { return Checks(window) == std::vector<bool>{false, true, false}; }));
    driver::Click(window.Button("Deselect all formcards"));
    EXPECT_TRUE(WaitUntil([&] { return Checks(window) == std::vector<bool>{false, false, false}; }));
    driver::Click(window.Button("Select all formcards"));
    EXPECT_TRUE(WaitUntil([&] { return Checks(window) == std::vector<bool>{true, true, true}; }));

    // Exit closes the window and ends the program.
    ASSERT_TRUE(window.Press(MainWindowDriver::kExitCommand));
    EXPECT_TRUE(program.Process().Wait(driver::kDeadline));
}

TEST(MainWindow, WithoutRoboFormsDirectorySaysSoAndNeverOffersStart) {
    endtoend::RoboFormDataDir noDirectory(std::nullopt);
    ChildProcess program("\"" + BinPath("cardbridge.exe") + "\"");
    HWND box = driver::WaitForMessageBox(program.Id());
    ASSERT_NE(nullptr, box);
    EXPECT_EQ("Error", driver::WindowText(box));
    EXPECT_EQ("Can not find Roboform passcards directory!\r\nImport procedure will terminated.",
              driver::MessageBoxText(box));
    ASSERT_TRUE(driver::AnswerMessageBox(box, IDOK));

    HWND window = driver::WaitForWindow("TCardbridgeMainForm", program.Id());
    ASSERT_NE(nullptr, window);
    MainWindowDriver driven(window);
    EXPECT_TRUE(driven.Items().empty());
    EXPECT_TRUE(WaitUntil([&] { return !driven.StartEnabled(); }));
    EXPECT_FALSE(driven.StopEnabled());
    EXPECT_TRUE(driver::CloseWindowAndWait(window));
    EXPECT_TRUE(program.Wait(driver::kDeadline));
}

// A passcard the catalogue cannot open (another program holds it) is named in
// one error box; every passcard is still listed and checked, and Start stays
// available.
TEST(MainWindow, UnreadablePasscardIsReportedOnceAndTheListStaysWhole) {
    endtoend::PasscardFolder passcards({"Locked", "Open"});
    std::string locked = passcards.PasscardPath("Locked");
    toolkit::UniqueFile lock(
        ::CreateFileW(toolkit::WideText(locked).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(lock);
    ChildProcess program("\"" + BinPath("cardbridge.exe") + "\"");
    HWND box = driver::WaitForMessageBox(program.Id());
    ASSERT_NE(nullptr, box);
    std::string text = driver::MessageBoxText(box);
    EXPECT_NE(std::string::npos, text.find(locked)) << text;
    EXPECT_EQ(std::string::npos, text.find("Open.rfp")) << text;
    ASSERT_TRUE(driver::AnswerMessageBox(box, IDOK));
    lock.reset();

    HWND window = driver::WaitForWindow("TCardbridgeMainForm", program.Id());
    ASSERT_NE(nullptr, window);
    // The window shows only once the listing, and what it had to tell, is past.
    EXPECT_EQ(nullptr, driver::WaitForMessageBox(program.Id(), 0)) << "told once";
    MainWindowDriver driven(window);
    auto items = driven.Items();
    ASSERT_EQ(2u, items.size());
    std::vector<std::string> texts{items[0].text, items[1].text};
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ((std::vector<std::string>{"Locked - ", "Open - http://shop.example/login"}), texts);
    EXPECT_EQ((std::vector<bool>{true, true}), Checks(driven));
    EXPECT_TRUE(WaitUntil([&] { return driven.StartEnabled(); }));
    EXPECT_TRUE(driver::CloseWindowAndWait(window));
    EXPECT_TRUE(program.Wait(driver::kDeadline));
}

}  // namespace
