// A form as the system sees it: a sizing border with the system menu and the
// boxes to minimize and maximize, the client area asked for as its least size,
// and the class icon it was given.
#include <gtest/gtest.h>

#include "toolkit/Form.h"

namespace {

SIZE ClientSize(HWND window) {
    RECT client;
    ::GetClientRect(window, &client);
    return SIZE{client.right, client.bottom};
}

TEST(Form, SizingBorderMinimizeAndMaximizeBoxesAndClassIcon) {
    HICON icon = ::LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_INFORMATION));
    toolkit::Form form("FormTestIconForm", icon);
    form.SetClientSize(320, 240);
    HWND window = form.Handle();
    LONG style = ::GetWindowLongA(window, GWL_STYLE);
    EXPECT_EQ(WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
              style & (WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    EXPECT_EQ(0, ::GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
    SIZE client = ClientSize(window);
    EXPECT_EQ(320, client.cx);
    EXPECT_EQ(240, client.cy);
    EXPECT_EQ(reinterpret_cast<ULONG_PTR>(icon), ::GetClassLongPtrA(window, GCLP_HICON));
}

TEST(Form, GrowsButNeverGoesBelowItsLaidOutSize) {
    toolkit::Form form("FormTestSizedForm");
    form.SetClientSize(320, 240);
    HWND window = form.Handle();
    RECT laidOut;
    ::GetWindowRect(window, &laidOut);
    const int width = laidOut.right - laidOut.left;
    const int height = laidOut.bottom - laidOut.top;

    MINMAXINFO limits{};
    ::SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_EQ(width, limits.ptMinTrackSize.x);
    EXPECT_EQ(height, limits.ptMinTrackSize.y);

    ::SetWindowPos(window, nullptr, 0, 0, width + 100, height + 50, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SIZE client = ClientSize(window);
    EXPECT_EQ(420, client.cx);
    EXPECT_EQ(290, client.cy);
    EXPECT_EQ(width + 100, form.Width());

    // Smaller each way, and one way only.
    const SIZE smaller[] = {{width - 100, height - 50}, {width - 100, height + 50}, {width + 100, height - 50}};
    for (SIZE size : smaller) {
        ::SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        client = ClientSize(window);
        EXPECT_EQ(size.cx < width ? 320 : 420, client.cx) << size.cx << " by " << size.cy;
        EXPECT_EQ(size.cy < height ? 240 : 290, client.cy) << size.cx << " by " << size.cy;
    }

    // Minimized and restored, it comes back at the size it had.
    ::ShowWindow(window, SW_SHOWNA);
    ::ShowWindow(window, SW_MINIMIZE);
    EXPECT_TRUE(::IsIconic(window));
    ::ShowWindow(window, SW_RESTORE);
    EXPECT_FALSE(::IsIconic(window));
    client = ClientSize(window);
    EXPECT_EQ(420, client.cx);
    EXPECT_EQ(240, client.cy);
}

}  // namespace
