// A form as the system sees it: a fixed single border with the system menu
// only, the client area asked for, and the class icon it was given.
#include "toolkit/Form.h"

#include <gtest/gtest.h>

namespace {

TEST(Form, FixedSingleBorderSystemMenuAndClassIcon) {
    HICON icon = ::LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_INFORMATION));
    toolkit::Form form("FormTestIconForm", icon);
    form.SetClientSize(320, 240);
    HWND window = form.Handle();
    LONG style = ::GetWindowLongA(window, GWL_STYLE);
    EXPECT_EQ(WS_CAPTION | WS_SYSMENU,
              style & (WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    EXPECT_EQ(0, ::GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
    RECT client;
    ::GetClientRect(window, &client);
    EXPECT_EQ(320, client.right);
    EXPECT_EQ(240, client.bottom);
    EXPECT_EQ(reinterpret_cast<ULONG_PTR>(icon), ::GetClassLongPtrA(window, GCLP_HICON));
}

}  // namespace
