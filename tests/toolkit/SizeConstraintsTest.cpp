// Size constraints of a control and its resize events, on real windows: the
// limits hold however the size is given, and the events may change or refuse it.
#include "toolkit/Control.h"
#include "toolkit/Form.h"

#include <gtest/gtest.h>

#include <vector>

using toolkit::Align;
using toolkit::Control;
using toolkit::SizeConstraints;

namespace {

// The form has a 300 by 200 client area; the child allows widths 200 to 250 and heights of 130 or
// more, since a maxHeight of 0 sets no upper limit, as the 400 by 900 case shows.
class SizeConstraintsTest : public ::testing::Test {
protected:
    SizeConstraintsTest() : form_("SizeConstraintsTestForm") {
        form_.SetClientSize(300, 200);
        child_.SetConstraints({.minWidth = 200, .minHeight = 130, .maxWidth = 250, .maxHeight = 0});
        form_.Handle();
    }

    // Reads the child's outer size from the system rather than from the control, so each test can
    // check that both agree.
    SIZE WindowSize() {
        RECT window;
        ::GetWindowRect(child_.Handle(), &window);
        return SIZE{window.right - window.left, window.bottom - window.top};
    }

    toolkit::Form form_;
    Control child_{&form_};
};

TEST_F(SizeConstraintsTest, EverySizeIsKeptWithinTheLimits) {
    struct Case {
        int width, height;
        int expectedWidth, expectedHeight;
    } cases[] = {
        {50, 20, 200, 130},     // below both minimums
        {220, 150, 220, 150},   // within
        {400, 900, 250, 900},   // above the maximum width; the height has none
        {0, 0, 200, 130},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        child_.SetBounds(3, 4, c.width, c.height);
        EXPECT_EQ(c.expectedWidth, child_.Width());
        EXPECT_EQ(c.expectedHeight, child_.Height());
        EXPECT_EQ(3, child_.Left());
        SIZE window = WindowSize();
        EXPECT_EQ(c.expectedWidth, window.cx);
        EXPECT_EQ(c.expectedHeight, window.cy);

        // Sized straight on the window, by someone who never asked the control.
        ::SetWindowPos(child_.Handle(), nullptr, 0, 0, c.width + 1, c.height + 1, SWP_NOMOVE | SWP_NOZORDER);
        // A direct resize to, say, 51 by 21 still ends within the limits, and the control's Width
        // and Height follow the window.
        window = WindowSize();
        EXPECT_GE(window.cx, 200);
        EXPECT_LE(window.cx, 250);
        EXPECT_GE(window.cy, 130);
        EXPECT_EQ(window.cx, child_.Width());
        EXPECT_EQ(window.cy, child_.Height());
    }
}

// Align::Client would fit the child to 100 by 60, but the minimum of 200 by 130 wins over the
// parent's size.
TEST_F(SizeConstraintsTest, AlignmentInASmallerParentKeepsTheMinimum) {
    form_.SetClientSize(100, 60);
    child_.SetAlign(Align::Client);
    EXPECT_EQ(200, child_.Width());
    EXPECT_EQ(130, child_.Height());
}

// Tighter limits resize at once with no new SetBounds: 240 by 140 becomes 100 by 100.
TEST_F(SizeConstraintsTest, NewLimitsApplyAtOnce) {
    child_.SetBounds(0, 0, 240, 140);
    child_.SetConstraints({.minWidth = 0, .minHeight = 0, .maxWidth = 100, .maxHeight = 100});
    EXPECT_EQ(100, child_.Width());
    EXPECT_EQ(100, WindowSize().cy);
}

// With allow false, both the SetBounds and the direct resize are refused, so the width stays 210
// and OnResize never fires; with allow true, 230 plus the handler's 5 gives 235, and 250 plus 5 is
// cut to the maximum of 250.
TEST_F(SizeConstraintsTest, ResizeEventsMayChangeOrRefuseASize) {
    child_.SetBounds(0, 0, 210, 140);
    std::vector<int> resized;  // the widths after each resize
    child_.OnResize = [&](Control& sender) {
        EXPECT_EQ(&child_, &sender);
        resized.push_back(sender.Width());
    };
    bool allow = false;
    child_.OnCanResize = [&](Control& sender, int& width, int&, bool& resize) {
        EXPECT_EQ(&child_, &sender);
        resize = allow;
        width += 5;
    };
    child_.SetBounds(0, 0, 230, 150);
    ::SetWindowPos(child_.Handle(), nullptr, 0, 0, 231, 151, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(210, child_.Width()) << "refused both ways";
    EXPECT_EQ(210, WindowSize().cx);
    EXPECT_TRUE(resized.empty());

    allow = true;
    child_.SetBounds(0, 0, 230, 150);
    EXPECT_EQ(235, child_.Width()) << "the handler's size is taken";
    child_.SetBounds(0, 0, 250, 150);
    EXPECT_EQ(250, child_.Width()) << "and still kept within the limits";

    // The limits may be changed for one change of size.
    child_.OnConstrainedResize = [](Control&, int& minWidth, int&, int& maxWidth, int&) {
        minWidth = 10;
        maxWidth = 1000;
    };
    // The handler widens the limits to 10 and 1000 for this change only, so 595 plus 5 gives 600;
    // once it is cleared, the same 595 plus 5 is cut back to 250.
    child_.SetBounds(0, 0, 595, 150);
    EXPECT_EQ(600, child_.Width());
    child_.OnConstrainedResize = nullptr;
    child_.SetBounds(0, 0, 595, 140);
    EXPECT_EQ(250, child_.Width());

    // A move alone changes no size, so resized holds exactly the four widths above.
    child_.SetBounds(9, 9, 250, 140);  // a move only
    EXPECT_EQ((std::vector<int>{235, 250, 600, 250}), resized);
}

}  // namespace
