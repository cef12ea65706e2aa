// cardbridge.exe's window at the world's display scale: every visible control is
// its 96-DPI size taken to the world's DPI, within a few pixels where a size
// follows a text or adds up lengths beside one-pixel edges. The world is at
// 96 DPI for `make check` (today's sizes, exactly) and at 144 DPI for
// `make check-dpi`.
#include <gtest/gtest.h>

#include "endtoend/World.h"
#include "toolkit/Dpi.h"

// After windows.h.
#include <commctrl.h>

namespace {

using endtoend::RunningProgram;
using toolkit::ScaleLength;

// This process reads the program's windows in real pixels, not in pixels Windows
// scales for a program that knows nothing of the display's scale.
int WorldDpi() {
    ::SetProcessDPIAware();
    HDC screen = ::GetDC(nullptr);
    int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    return dpi;
}

RECT RectIn(HWND control, HWND window) {
    RECT rect;
    ::GetWindowRect(control, &rect);
    ::MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The control of the class: the first one shown, and for "Static" the first picture.
HWND OnlyControl(HWND window, const char* className) {
    for (HWND control : driver::FindChildren(window, className)) {
        bool picture = (::GetWindowLongW(control, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP;
        if (::IsWindowVisible(control) && (picture || std::string(className) != "Static")) return control;
    }
    return nullptr;
}

struct Placed {
    const char* className;
    const char* text;  // null: see OnlyControl
    RECT at96;         // in the window's client coordinates, at 96 DPI
    bool followsText;  // sized to its text, which does not grow exactly with the scale
};

// With the Redaviruv agent not running, so the warnings column shows too.
const Placed kPlaced[] = {
    {"ToolbarWindow32", nullptr, {0, 0, 578, 22}, false},
    {"Static", "Available form cards to import", {5, 26, 179, 39}, true},
    {"Static", "Please select with check mark formcards you want to convert:", {7, 47, 300, 60}, true},
    {"ListBox", nullptr, {6, 68, 418, 498}, false},
    {"Button", "Select all formcards", {10, 502, 125, 524}, false},
    {"Button", "Deselect all formcards", {130, 502, 245, 524}, false},
    {"Button", "Invert selection", {250, 502, 365, 524}, false},
    {"Static", "Warnings:", {437, 47, 494, 60}, true},
    {"Static", "Redaviruv", {468, 81, 526, 94}, true},
    {"Static", "To succesfully complete formcards import you should have start Redaviruv", {430, 107, 564, 146}, false},
    {"Static", nullptr, {432, 71, 463, 103}, false},
};

TEST(DisplayScale, TheWindowAndItsControlsFollowTheWorldsDpi) {
    const int dpi = WorldDpi();
    // Positions add up lengths scaled one by one, beside edges that stay one-pixel lines.
    const int placeSlack = dpi == toolkit::kLayoutDpi ? 0 : 3;
    // A font's sizes are drawn for each pixel height: a text grows with the scale within some 5 %.
    auto textSlack = [dpi](LONG length) { return dpi == toolkit::kLayoutDpi ? 0 : 4 + length / 20; };
    auto scaled = [dpi](LONG length) { return ScaleLength(length, dpi); };

    endtoend::PasscardFolder passcards({"Mail", "My Bank", "Shop"});
    endtoend::WorldSetting notRunning("Agent", "Running", 0);
    RunningProgram program;
    ASSERT_TRUE(program.Shown());
    HWND window = program.Window().Window();
    ASSERT_FALSE(program.Window().VisibleWarnings().empty());

    RECT client;
    ::GetClientRect(window, &client);
    EXPECT_EQ(scaled(578), client.right) << "at " << dpi << " DPI";
    EXPECT_EQ(scaled(532), client.bottom) << "at " << dpi << " DPI";

    for (const Placed& placed : kPlaced) {
        const std::string name = placed.text ? placed.text : placed.className;
        HWND control = placed.text ? driver::FindChild(window, placed.className, placed.text)
                                   : OnlyControl(window, placed.className);
        ASSERT_NE(nullptr, control) << name;
        ASSERT_TRUE(::IsWindowVisible(control)) << name;
        RECT rect = RectIn(control, window);
        const RECT& at96 = placed.at96;
        const int width = scaled(at96.right - at96.left);
        const int height = scaled(at96.bottom - at96.top);
        EXPECT_NEAR(scaled(at96.left), rect.left, placeSlack) << name << " at " << dpi << " DPI";
        EXPECT_NEAR(scaled(at96.top), rect.top, placeSlack) << name;
        EXPECT_NEAR(width, rect.right - rect.left, placed.followsText ? textSlack(width) : placeSlack) << name;
        EXPECT_NEAR(height, rect.bottom - rect.top, placed.followsText ? textSlack(height) : placeSlack) << name;
    }

    // The list's lines and the tool bar's buttons follow the scale; that their texts
    // fit in them is measured in-process, where a control's font can be read.
    HWND list = driver::FindChildren(window, "ListBox").at(0);
    EXPECT_EQ(scaled(13), ::SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    HWND toolBar = driver::FindChildren(window, "ToolbarWindow32").at(0);
    const LRESULT buttonSize = ::SendMessageW(toolBar, TB_GETBUTTONSIZE, 0, 0);
    EXPECT_EQ(scaled(102), LOWORD(buttonSize));
    EXPECT_LE(HIWORD(buttonSize), scaled(22));
}

SIZE ClientSize(HWND window) {
    RECT client;
    ::GetClientRect(window, &client);
    return SIZE{client.right, client.bottom};
}

void Resize(HWND window, int width, int height) {
    ::SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Made larger, the window gives the room to the list; made smaller than it was
// laid out for, it keeps its designed size; minimized, it comes back as it was.
TEST(DisplayScale, TheListGrowsWithTheWindowWhichNeverGoesBelowItsDesignedSize) {
    const int dpi = WorldDpi();
    auto scaled = [dpi](LONG length) { return ScaleLength(length, dpi); };
    endtoend::PasscardFolder passcards({"Mail", "My Bank", "Shop"});
    RunningProgram program;
    ASSERT_TRUE(program.Shown());
    HWND window = program.Window().Window();
    HWND list = program.Window().List();
    RECT frame;
    ::GetWindowRect(window, &frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const RECT listBefore = RectIn(list, window);

    const int wider = scaled(200);
    const int taller = scaled(120);
    Resize(window, width + wider, height + taller);
    EXPECT_EQ(scaled(578) + wider, ClientSize(window).cx) << "at " << dpi << " DPI";
    EXPECT_EQ(scaled(532) + taller, ClientSize(window).cy);
    const RECT listAfter = RectIn(list, window);
    EXPECT_EQ(listBefore.left, listAfter.left);
    EXPECT_EQ(listBefore.top, listAfter.top);
    EXPECT_EQ(listBefore.right - listBefore.left + wider, listAfter.right - listAfter.left);
    EXPECT_EQ(listBefore.bottom - listBefore.top + taller, listAfter.bottom - listAfter.top);
    HWND selectAll = program.Window().Button("Select all formcards");
    EXPECT_EQ(scaled(502) + taller, RectIn(selectAll, window).top) << "the buttons stay below the list";

    Resize(window, width - scaled(100), height - scaled(100));
    EXPECT_EQ(scaled(578), ClientSize(window).cx);
    EXPECT_EQ(scaled(532), ClientSize(window).cy);
    EXPECT_EQ(listBefore.right, RectIn(list, window).right);
    EXPECT_EQ(listBefore.bottom, RectIn(list, window).bottom);

    // Sent, not posted: the window stops being iconic before its restored size
    // is set, so only the answer says the restore is over.
    ::SendMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(::IsIconic(window));
    ::SendMessageW(window, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(::IsIconic(window));
    EXPECT_EQ(scaled(578), ClientSize(window).cx);
    EXPECT_EQ(scaled(532), ClientSize(window).cy);
}

// The time left has a line of its own under the bar, beside the passcard waited
// for and the hint that comes when its page is late: no text covers another.
TEST(DisplayScale, TheTimeLeftIsReadableBesideTheWaitingLines) {
    endtoend::PasscardFolder passcards({"Card1", "Card2", "Card3"});
    RunningProgram program;
    ASSERT_TRUE(program.Shown());
    auto& driven = program.Window();
    ASSERT_TRUE(driven.StartConfirmed());
    ASSERT_TRUE(driver::WaitUntil([&] { return !driven.TimeLeftText().empty(); }));
    // The next page never comes (the second's, or the third's when the second
    // was on its way already), and the hint about it shows in time.
    endtoend::WorldSetting openNothing("RoboForm", "OpenNothing", 1);
    ASSERT_TRUE(driver::WaitUntil([&] { return driven.WaitingText().find('\n') != std::string::npos; }))
        << driven.WaitingText();
    ASSERT_FALSE(driven.TimeLeftText().empty());

    HWND window = driven.Window();
    HWND panel = ::GetParent(driven.CountLabel());
    const RECT area = RectIn(panel, window);
    std::vector<std::pair<std::string, RECT>> texts;
    for (HWND label : driver::FindChildren(panel, "Static"))
        if (::GetParent(label) == panel && ::IsWindowVisible(label) && !driver::WindowText(label).empty())
            texts.emplace_back(driver::WindowText(label), RectIn(label, window));
    ASSERT_EQ(4u, texts.size()) << "count, passcard, time left, hint";
    for (size_t one = 0; one < texts.size(); ++one) {
        const RECT& rect = texts[one].second;
        RECT inside;
        EXPECT_TRUE(::IntersectRect(&inside, &rect, &area) && ::EqualRect(&inside, &rect)) << texts[one].first;
        EXPECT_GT(rect.bottom - rect.top, 0) << texts[one].first;
        for (size_t other = one + 1; other < texts.size(); ++other) {
            RECT overlap;
            EXPECT_FALSE(::IntersectRect(&overlap, &rect, &texts[other].second))
                << texts[one].first << " covers " << texts[other].first << " at " << WorldDpi() << " DPI";
        }
    }

    ASSERT_TRUE(driven.Press(driver::MainWindowDriver::kStopCommand));
    EXPECT_TRUE(driver::WaitUntil([&] { return driven.TimeLeftText().empty(); }));
}

}  // namespace
