// cardbridge.exe's window at the world's display scale: every visible control is
// its 96-DPI size taken to the world's DPI, every text fits its control in the
// control's own font, and the list's items are as tall as their text. The world
// is at 96 DPI for `make check` (today's sizes, exactly) and at 144 DPI for
// `make check-dpi`.
#include <gtest/gtest.h>

#include "endtoend/World.h"
#include "toolkit/Dpi.h"
#include "toolkit/Handles.h"
#include "toolkit/Text.h"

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

// The control's text measured in the control's own font; wrapped within width when width > 0.
SIZE TextExtent(HWND control, const std::string& text, int width = 0) {
    LOGFONTW font{};
    auto handle = reinterpret_cast<HGDIOBJ>(::SendMessageW(control, WM_GETFONT, 0, 0));
    EXPECT_NE(0, ::GetObjectW(handle, sizeof font, &font)) << text;
    toolkit::UniqueGdiObject own(::CreateFontIndirectW(&font));
    HDC dc = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, own.get());
    std::wstring wide = toolkit::WideText(text);
    RECT rect{0, 0, width, 0};
    ::DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &rect,
                DT_CALCRECT | DT_NOPREFIX | (width > 0 ? DT_WORDBREAK : DT_SINGLELINE));
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    return SIZE{rect.right, rect.bottom};
}

struct Placed {
    const char* className;
    const char* text;  // null: the only control of its class
    RECT at96;         // in the window's client coordinates, at 96 DPI
    bool followsText;  // sized to its text, which does not grow exactly with the scale
    bool wraps;
};

// With the Redaviruv agent not running, so the warnings column shows too.
const Placed kPlaced[] = {
    {"ToolbarWindow32", nullptr, {0, 0, 578, 22}, false, false},
    {"Static", "Available form cards to import", {5, 26, 160, 39}, true, false},
    {"Static", "Please select with check mark formcards you want to convert:", {7, 47, 306, 60}, true, false},
    {"ListBox", nullptr, {6, 64, 420, 496}, false, false},
    {"Button", "Select all formcards", {10, 502, 125, 524}, false, false},
    {"Button", "Deselect all formcards", {130, 502, 245, 524}, false, false},
    {"Button", "Invert selection", {250, 502, 365, 524}, false, false},
    {"Static", "Warnings:", {437, 47, 486, 60}, true, false},
    {"Static", "Redaviruv", {468, 81, 513, 94}, true, false},
    {"Static",
     "To succesfully complete formcards import you should have start Redaviruv",
     {430, 107, 564, 146},
     false,
     true},
};

TEST(DisplayScale, TheWindowAndItsControlsFollowTheWorldsDpiAndTheirTextsFit) {
    const int dpi = WorldDpi();
    // Positions add up lengths scaled one by one, beside edges that stay one-pixel lines.
    const int placeSlack = dpi == toolkit::kLayoutDpi ? 0 : 3;
    const int textSlack = dpi == toolkit::kLayoutDpi ? 0 : 4;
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
                                   : driver::FindChildren(window, placed.className).at(0);
        ASSERT_NE(nullptr, control) << name;
        ASSERT_TRUE(::IsWindowVisible(control)) << name;
        RECT rect = RectIn(control, window);
        const RECT& at96 = placed.at96;
        const int sizeSlack = placed.followsText ? textSlack : placeSlack;
        EXPECT_NEAR(scaled(at96.left), rect.left, placeSlack) << name << " at " << dpi << " DPI";
        EXPECT_NEAR(scaled(at96.top), rect.top, placeSlack) << name;
        EXPECT_NEAR(scaled(at96.right - at96.left), rect.right - rect.left, sizeSlack) << name;
        EXPECT_NEAR(scaled(at96.bottom - at96.top), rect.bottom - rect.top, sizeSlack) << name;
        if (!placed.text) continue;
        // A push button draws its text inside its own edges.
        const int inside = placed.className == std::string("Button") ? 2 * ::GetSystemMetrics(SM_CXEDGE) : 0;
        SIZE text = TextExtent(control, placed.text, placed.wraps ? rect.right - rect.left : 0);
        EXPECT_LE(text.cx, rect.right - rect.left - inside) << name;
        EXPECT_LE(text.cy, rect.bottom - rect.top - inside) << name;
    }

    // Each passcard's line is as tall as its text, so no line runs into the next.
    HWND list = driver::FindChildren(window, "ListBox").at(0);
    const int itemHeight = static_cast<int>(::SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    EXPECT_EQ(scaled(13), itemHeight);
    for (const auto& item : driver::ReadCheckList(list))
        EXPECT_LE(TextExtent(list, item.text).cy, itemHeight) << item.text;

    // The tool bar's buttons hold their picture and caption.
    HWND toolBar = driver::FindChildren(window, "ToolbarWindow32").at(0);
    for (const char* caption : {"Start convertion", "Stop convertion", "Exit"})
        EXPECT_LE(scaled(16) + TextExtent(toolBar, caption).cx, scaled(102)) << caption;
}

}  // namespace
