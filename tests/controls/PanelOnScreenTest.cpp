// The panel's own painting of its frame and background, as it shows in a window
// (WM_PRINT in the other tests takes a path of its own).
#include "controls/Decorat.h"
#include "toolkit/Application.h"
#include "toolkit/DeviceContexts.h"
#include "toolkit/Form.h"

#include <gtest/gtest.h>

using namespace controls;

namespace {

TEST(PanelOnScreen, FrameAndBackgroundPaintedByTheWindow) {
    toolkit::Form form("PanelOnScreenTestForm");
    form.SetClientSize(200, 100);
    TDecorativePanel panel(&form);
    panel.SetBounds(10, 10, 60, 40);
    panel.SetBorderWidth(2);
    panel.SetColor(7900310);
    form.SetVisible(true);
    ::UpdateWindow(form.Handle());
    toolkit::Application::Instance().ProcessMessages();
    toolkit::WindowDc dc(panel.Handle());
    COLORREF left = ::GetPixel(dc.get(), 0, 20), inner = ::GetPixel(dc.get(), 1, 20),
             band = ::GetPixel(dc.get(), 3, 20), centre = ::GetPixel(dc.get(), 30, 20),
             right = ::GetPixel(dc.get(), 59, 20);
    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), left);
    EXPECT_EQ(::GetSysColor(COLOR_BTNHIGHLIGHT), inner);
    EXPECT_EQ(::GetSysColor(COLOR_BTNHIGHLIGHT), right);
    EXPECT_EQ(RGB(150, 140, 120), band);
    EXPECT_EQ(RGB(150, 140, 120), centre);
}

}  // namespace
