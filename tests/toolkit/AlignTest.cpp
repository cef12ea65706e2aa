/*
 * Tests how a form lays out its aligned children. In the first test, controls get start bounds, a
 * visibility and an alignment; once the form's window exists, each child's stored bounds and real
 * window rectangle are checked against the expected ones. The second test checks that a size set
 * directly on the window is taken into the control's bounds and kept when the window is recreated.
 */
#include "toolkit/Control.h"
#include "toolkit/Form.h"

#include <gtest/gtest.h>

#include <memory>

using toolkit::Align;
using toolkit::Control;

namespace {

struct Child {
    Align align;
    RECT start;  // left, top, width, height before alignment
    bool visible;
    RECT expected;  // left, top, right, bottom after alignment
};

class AlignTest : public ::testing::Test {
protected:
    // A 300 by 200 client area, which all the expected rectangles assume.
    AlignTest() : form_("AlignTestForm") { form_.SetClientSize(300, 200); }
    toolkit::Form form_;
};

TEST_F(AlignTest, OrderTopBottomLeftRightClientWithHiddenControlsTakingNoRoom) {
    // Tops stack in order of start top (0 high 30 gives 0-30, then 50 high 20 gives 30-50), and
    // bottoms fill from the bottom, lowest start first (190-200, then 165-190). Left and right
    // controls take the band 50-165, with the right one at 250 outermost (270-300, then 250-270),
    // and the client control fills 40-250 by 50-165. An unaligned control keeps its bounds: 7+9
    // and 8+10 give right 16 and bottom 18.
    const Child table[] = {
        {Align::Top, {0, 50, 10, 20}, true, {0, 30, 300, 50}},      // second from the top by its position
        {Align::Top, {0, 0, 10, 30}, true, {0, 0, 300, 30}},        // first from the top
        {Align::Top, {0, 10, 10, 40}, false, {0, 10, 10, 50}},      // hidden: untouched, no room
        {Align::Bottom, {0, 190, 10, 10}, true, {0, 190, 300, 200}},  // lowest goes to the bottom
        {Align::Bottom, {0, 100, 10, 25}, true, {0, 165, 300, 190}},
        {Align::Left, {0, 0, 40, 10}, true, {0, 50, 40, 165}},
        {Align::Right, {250, 0, 30, 10}, true, {270, 50, 300, 165}},
        {Align::Right, {100, 0, 20, 10}, true, {250, 50, 270, 165}},
        {Align::Client, {0, 0, 5, 5}, true, {40, 50, 250, 165}},
        {Align::None, {7, 8, 9, 10}, true, {7, 8, 16, 18}},
    };
    std::vector<std::unique_ptr<Control>> children;
    for (const Child& entry : table) {
        auto child = std::make_unique<Control>(&form_);
        child->SetBounds(entry.start.left, entry.start.top, entry.start.right, entry.start.bottom);
        child->SetVisible(entry.visible);
        child->SetAlign(entry.align);
        children.push_back(std::move(child));
    }
    // The layout is checked once the form's window exists.
    form_.Handle();
    for (size_t i = 0; i < children.size(); ++i) {
        SCOPED_TRACE(i);
        RECT bounds = children[i]->BoundsRect();
        EXPECT_EQ(table[i].expected.left, bounds.left);
        EXPECT_EQ(table[i].expected.top, bounds.top);
        EXPECT_EQ(table[i].expected.right, bounds.right);
        EXPECT_EQ(table[i].expected.bottom, bounds.bottom);
        // The real window must match the stored bounds once it is mapped from screen coordinates
        // into the form's client coordinates.
        RECT window;
        ::GetWindowRect(children[i]->Handle(), &window);
        ::MapWindowPoints(nullptr, form_.Handle(), reinterpret_cast<POINT*>(&window), 2);
        EXPECT_TRUE(::EqualRect(&window, &bounds));
    }

    // Showing the hidden one gives it its place by position: between the two others.
    children[2]->SetVisible(true);
    // With start top 10 it falls between the tops at 0 and 50, so it takes 30-70, the other top
    // control moves to 70-90, and the client control's top moves to 90.
    EXPECT_EQ(30, children[2]->Top());
    EXPECT_EQ(70, children[0]->Top());
    EXPECT_EQ(90, children[8]->Top());
    // Un-aligning it gives its room back.
    children[2]->SetAlign(Align::None);
    // Back to the layout without it: 30 and 50, as before.
    EXPECT_EQ(30, children[0]->Top());
    EXPECT_EQ(50, children[8]->Top());
}

TEST_F(AlignTest, WindowSizedBySystemKeepsItsBounds) {
    Control child(&form_);
    child.SetBounds(1, 2, 3, 4);
    ::SetWindowPos(child.Handle(), nullptr, 5, 6, 70, 80, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(5, child.Left());
    EXPECT_EQ(6, child.Top());
    EXPECT_EQ(70, child.Width());
    EXPECT_EQ(80, child.Height());
    // The recreated window is built from the bounds taken from the system, so its width stays 70.
    child.RecreateWnd();
    RECT window;
    ::GetWindowRect(child.Handle(), &window);
    EXPECT_EQ(70, window.right - window.left);
}

}  // namespace
