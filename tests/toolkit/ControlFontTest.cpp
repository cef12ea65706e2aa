// A control's font reaches the windows of the children that inherit it, and a
// replaced font is never left in a window.
#include <gtest/gtest.h>

#include "toolkit/Button.h"
#include "toolkit/Control.h"
#include "toolkit/Form.h"

namespace {

HFONT WindowFont(toolkit::Control& control) {
    return reinterpret_cast<HFONT>(::SendMessageA(control.Handle(), WM_GETFONT, 0, 0));
}

TEST(ControlFont, ChangedFontReachesTheInheritingChildrenBeforeTheOldOneIsFreed) {
    // Buttons keep the font their window is given.
    toolkit::Form form("ControlFontTestForm");
    toolkit::Control panel(&form);
    toolkit::Button inheriting(&panel);
    toolkit::Control box(&panel);
    toolkit::Button grandchild(&box);
    toolkit::Button ownFont(&panel);
    ownFont.SetFont("Tahoma", -11, true);
    panel.SetFont("MS Sans Serif", -11, false);
    form.Handle();
    HFONT first = panel.Font();
    ASSERT_EQ(first, WindowFont(grandchild));

    panel.SetFont("Tahoma", -13, false);

    EXPECT_NE(first, panel.Font());
    for (toolkit::Button* control : {&inheriting, &grandchild}) {
        HFONT font = WindowFont(*control);
        EXPECT_EQ(panel.Font(), font);
        EXPECT_EQ(static_cast<DWORD>(OBJ_FONT), ::GetObjectType(font));
    }
    EXPECT_EQ(ownFont.Font(), WindowFont(ownFont));
    EXPECT_NE(panel.Font(), ownFont.Font());
}

}  // namespace
