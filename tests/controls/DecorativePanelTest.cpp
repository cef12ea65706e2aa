/*
 * Tests TDecorativePanel's defaults, its window frame and client area, and when property changes
 * recreate its window. CountingPanel counts CreateWnd calls, so each test can tell a window
 * rebuild from a change applied in place. A rebuild is expected to keep its children's list items,
 * check and disabled flags, and progress range and position, read back through their windows. The
 * tests also cover margins around the children's area, a status bar with its size grip and how
 * alignment affects it, the release of dock-tab image lists when they are destroyed, and resize
 * events under size constraints.
 */
#include "controls/Decorat.h"
#include "toolkit/CheckListBox.h"
#include "toolkit/Form.h"
#include "toolkit/ImageList.h"
#include "toolkit/ProgressBar.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using controls::TDecorativePanel;
using controls::TEdgeStyle;
using toolkit::Align;
using namespace controls;

namespace {

// Counts the creations of its window.
class CountingPanel : public TDecorativePanel {
public:
    using TDecorativePanel::TDecorativePanel;
    int created = 0;

protected:
    // Counts each window creation; after the first Handle() call a test expects 1, and each
    // rebuild adds one.
    void CreateWnd() override { ++created; }
};

class DecorativePanelTest : public ::testing::Test {
protected:
    DecorativePanelTest() : form_("DecorativePanelTestForm") {
        form_.SetClientSize(600, 500);
        form_.Handle();
    }
    toolkit::Form form_;
};

TEST_F(DecorativePanelTest, ConstructionValues) {
    TDecorativePanel panel(&form_);
    EXPECT_EQ(185, panel.Width());
    EXPECT_EQ(41, panel.Height());
    EXPECT_EQ(toolkit::clBtnFace, panel.Color());
    EXPECT_EQ(kAllEdgeBorders, panel.EdgeBorders());
    EXPECT_EQ(TEdgeStyle::esRaised, panel.EdgeInner());
    EXPECT_EQ(TEdgeStyle::esLowered, panel.EdgeOuter());
    EXPECT_EQ(0, panel.BorderWidth());
    EXPECT_EQ(kAllEdgeBorders, panel.DockEdges());
    EXPECT_TRUE(panel.UseDockManager());
    EXPECT_FALSE(panel.DockSite());
    EXPECT_EQ(-1, panel.DockTabImageIndex());
    EXPECT_TRUE(panel.SizeGrip());
    EXPECT_FALSE(panel.StatusBarVisible());
    EXPECT_TRUE(panel.Wallpaper().Empty());
    char name[64] = {};
    ::GetClassNameA(panel.Handle(), name, sizeof name);
    EXPECT_STREQ("TDecorativePanel", name);
    UINT classStyle = static_cast<UINT>(::GetClassLongPtrA(panel.Handle(), GCL_STYLE));
    // Without these class styles, resizing the panel does not force a full repaint.
    EXPECT_EQ(0u, classStyle & (CS_HREDRAW | CS_VREDRAW));
    RECT client = toolkit::ClientRectInWindow(panel.Handle());
    EXPECT_EQ(2, client.left);
    // Two-pixel edges on each side: 185 - 2 - 2 = 181.
    EXPECT_EQ(181, client.right - client.left);
}

TEST_F(DecorativePanelTest, WindowFrameOfTheMainWindowsPanels) {
    struct Case {
        int width, height, borderWidth;
        TEdgeBorders edges;
        // For example, width 154 with border 2 and only the left edge: the band is twice the
        // border width, so left is 2 + 4 = 6, top is 4 and right is 154 - 4 = 150.
        RECT client;
    } table[] = {
        {416, 369, 0, kAllEdgeBorders, {2, 2, 414, 367}},
        {154, 300, 2, ebLeft, {6, 4, 150, 296}},
        {424, 405, 2, 0, {4, 4, 420, 401}},
        {400, 21, 0, ebTop | ebBottom, {0, 2, 400, 19}},
    };
    for (const Case& entry : table) {
        TDecorativePanel panel(&form_);
        panel.SetBounds(0, 0, entry.width, entry.height);
        panel.SetBorderWidth(entry.borderWidth);
        panel.SetEdgeBorders(entry.edges);
        RECT client = toolkit::ClientRectInWindow(panel.Handle());
        EXPECT_TRUE(::EqualRect(&client, &entry.client)) << entry.width << ": " << client.left << "," << client.top
                                                         << "," << client.right << "," << client.bottom;
    }
}

TEST_F(DecorativePanelTest, FrameChangesRebuildTheWindow) {
    struct Change {
        const char* name;
        // A plain function pointer, which the captureless lambdas in the table convert to.
        void (*apply)(TDecorativePanel&);
        int rebuilds;
    } table[] = {
        {"edges", [](TDecorativePanel& p) { p.SetEdgeBorders(ebLeft); }, 1},
        {"same edges", [](TDecorativePanel& p) { p.SetEdgeBorders(kAllEdgeBorders); }, 0},
        {"inner", [](TDecorativePanel& p) { p.SetEdgeInner(TEdgeStyle::esNone); }, 1},
        {"same outer", [](TDecorativePanel& p) { p.SetEdgeOuter(TEdgeStyle::esLowered); }, 0},
        {"outer", [](TDecorativePanel& p) { p.SetEdgeOuter(TEdgeStyle::esRaised); }, 1},
        {"border", [](TDecorativePanel& p) { p.SetBorderWidth(2); }, 1},
        {"ctl3d", [](TDecorativePanel& p) { p.SetCtl3D(false); }, 1},
        {"ctl3d without edges",
         [](TDecorativePanel& p) {
             p.SetEdgeBorders(0);
             p.SetCtl3D(false);
         },
         1},
        {"margins", [](TDecorativePanel& p) { p.Margins().SetLeft(4); }, 0},
        {"colour", [](TDecorativePanel& p) { p.SetColor(7900310); }, 0},
    };
    for (const Change& change : table) {
        SCOPED_TRACE(change.name);
        CountingPanel panel(&form_);
        panel.Handle();
        // Makes sure the one creation so far is the initial one, so the count after the change
        // measures only its rebuilds.
        ASSERT_EQ(1, panel.created);
        change.apply(panel);
        EXPECT_EQ(1 + change.rebuilds, panel.created);
    }
}

// What a filled check list and a progress bar show through their windows, as
// tests and assistive tools read them: item texts and state flags, range and position.
struct ChildrenShown {
    // Each item's text with its LB_GETITEMDATA value, which is where the list keeps its check and
    // disabled flags.
    std::vector<std::pair<std::wstring, LRESULT>> items;
    PBRANGE range{};
    LRESULT position = 0;
    // PBRANGE has no equality operator, so its two fields are compared one by one.
    bool operator==(const ChildrenShown& other) const {
        return items == other.items && range.iLow == other.range.iLow && range.iHigh == other.range.iHigh &&
               position == other.position;
    }
};

ChildrenShown Shown(toolkit::CheckListBox& list, toolkit::ProgressBar& bar) {
    ChildrenShown shown;
    for (LRESULT index = 0, count = ::SendMessageW(list.Handle(), LB_GETCOUNT, 0, 0); index < count; ++index) {
        // Room for 64 wide characters; every item text used here is shorter.
        wchar_t text[64] = {};
        ::SendMessageW(list.Handle(), LB_GETTEXT, index, reinterpret_cast<LPARAM>(text));
        shown.items.emplace_back(text, ::SendMessageW(list.Handle(), LB_GETITEMDATA, index, 0));
    }
    ::SendMessageW(bar.Handle(), PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&shown.range));
    shown.position = ::SendMessageW(bar.Handle(), PBM_GETPOS, 0, 0);
    return shown;
}

TEST_F(DecorativePanelTest, RebuildKeepsTheChildrensItemsMarksRangeAndPosition) {
    using toolkit::CheckListBox;
    struct Change {
        const char* name;
        void (*apply)(TDecorativePanel&);
    } table[] = {
        {"status bar", [](TDecorativePanel& p) { p.SetStatusBarVisible(true); }},
        {"edges", [](TDecorativePanel& p) { p.SetEdgeBorders(ebLeft); }},
        {"border", [](TDecorativePanel& p) { p.SetBorderWidth(2); }},
        {"ctl3d", [](TDecorativePanel& p) { p.SetCtl3D(false); }},
        {"wallpaper",
         [](TDecorativePanel& p) {
             toolkit::Picture picture;
             picture.SetBitmap(toolkit::UniqueGdiObject(::CreateBitmap(8, 8, 1, 32, nullptr)));
             p.SetWallpaper(picture);
         }},
    };
    // Bank checked, Mail checked and disabled, Shop unchecked; progress range 3 to 17, position
    // 11.
    const ChildrenShown filled{{{L"Bank - https://bank.example", CheckListBox::kItemChecked},
                                {L"Mail - ", CheckListBox::kItemChecked | CheckListBox::kItemDisabled},
                                {L"Shop - https://shop.example", 0}},
                               {3, 17},
                               11};
    for (const Change& change : table) {
        SCOPED_TRACE(change.name);
        CountingPanel panel(&form_);
        CheckListBox list(&panel);
        toolkit::ProgressBar bar(&panel);
        list.AddItems({"Bank - https://bank.example", "Mail - "});
        list.Add("Shop - https://shop.example");
        // Checks every item, then the next line unchecks the third.
        list.SetCheckMarks([](bool) { return true; });
        list.SetChecked(2, false);
        list.SetItemEnabled(1, false);
        bar.SetRange(3, 17);
        bar.SetPosition(11);
        // Confirms the filled state before the change, so a later mismatch can only come from the
        // rebuild.
        ASSERT_EQ(filled, Shown(list, bar));

        change.apply(panel);

        // Each change in the table rebuilds exactly once.
        EXPECT_EQ(2, panel.created);
        EXPECT_EQ(filled, Shown(list, bar));
        EXPECT_EQ(3, list.Count());
        EXPECT_EQ("Mail - ", list.ItemText(1));
        EXPECT_TRUE(list.Checked(1));
        EXPECT_FALSE(list.ItemEnabled(1));
        EXPECT_EQ(11, bar.Position());
    }
}

TEST_F(DecorativePanelTest, MarginsShrinkOrEnlargeTheRectangleForChildren) {
    TDecorativePanel panel(&form_);
    // With two-pixel edges all round the client area is 100 by 80.
    panel.SetBounds(0, 0, 104, 84);
    toolkit::Control child(&panel);
    child.SetAlign(Align::Client);
    panel.Handle();
    EXPECT_EQ(0, child.Left());
    EXPECT_EQ(100, child.Width());
    EXPECT_EQ(80, child.Height());
    panel.Margins().SetLeft(10);
    panel.Margins().SetTop(-3);
    panel.Margins().SetRight(5);
    panel.Margins().SetBottom(-7);
    // Left 10, top -3, width 100 - 10 - 5 = 85, height 80 + 3 + 7 = 90: negative margins enlarge
    // the area.
    EXPECT_EQ(10, child.Left());
    EXPECT_EQ(-3, child.Top());
    EXPECT_EQ(85, child.Width());
    EXPECT_EQ(90, child.Height());
}

// The first status-bar child of the panel, or null when there is none.
HWND StatusBarWindow(HWND panel) { return ::FindWindowExA(panel, nullptr, STATUSCLASSNAMEA, nullptr); }

TEST_F(DecorativePanelTest, StatusBarIsCreatedOnceWithTheGripStyle) {
    CountingPanel panel(&form_);
    panel.SetBounds(0, 0, 200, 100);
    panel.Handle();
    panel.SetStatusBarVisible(false);  // none yet: nothing, no rebuild
    EXPECT_EQ(1, panel.created);
    panel.SetStatusBarVisible(true);
    // The second call changes nothing and is expected not to rebuild.
    panel.SetStatusBarVisible(true);
    EXPECT_EQ(2, panel.created);
    EXPECT_TRUE(panel.StatusBarVisible());
    HWND bar = StatusBarWindow(panel.Handle());
    ASSERT_NE(nullptr, bar);
    // No second status bar follows the first.
    EXPECT_EQ(nullptr, ::FindWindowExA(panel.Handle(), bar, STATUSCLASSNAMEA, nullptr));
    // The panel sits on a form without a sizing frame, yet the grip is there.
    LONG style = ::GetWindowLongA(bar, GWL_STYLE);
    EXPECT_EQ(SBARS_SIZEGRIP, style & (SBARS_SIZEGRIP | CCS_TOP));
    // The panel itself gets a sizing frame while the grip is shown.
    EXPECT_TRUE(::GetWindowLongA(panel.Handle(), GWL_STYLE) & WS_THICKFRAME);
    // 19 high, at the bottom of the client area, inside the margins.
    panel.Margins().SetBottom(5);
    RECT client, window;
    ::GetClientRect(panel.Handle(), &client);
    ::GetWindowRect(bar, &window);
    ::MapWindowPoints(nullptr, panel.Handle(), reinterpret_cast<POINT*>(&window), 2);
    EXPECT_EQ(19, window.bottom - window.top);
    // The bar ends 5 pixels above the client area's bottom, the bottom margin.
    EXPECT_EQ(client.bottom - 5, window.bottom);
    EXPECT_EQ(client.right - client.left, window.right - window.left);

    panel.SetSizeGrip(false);
    EXPECT_EQ(3, panel.created);
    EXPECT_FALSE(panel.SizeGrip());
    bar = StatusBarWindow(panel.Handle());
    // Without the grip the bar is expected to carry CCS_TOP, and the panel loses its sizing frame.
    EXPECT_EQ(CCS_TOP, ::GetWindowLongA(bar, GWL_STYLE) & (SBARS_SIZEGRIP | CCS_TOP));
    EXPECT_FALSE(::GetWindowLongA(panel.Handle(), GWL_STYLE) & WS_THICKFRAME);

    panel.SetStatusBarVisible(false);
    EXPECT_EQ(4, panel.created);
    EXPECT_EQ(nullptr, StatusBarWindow(panel.Handle()));
    EXPECT_FALSE(panel.StatusBarVisible());
    // Hiding the bar keeps the stored grip setting.
    EXPECT_FALSE(panel.SizeGrip());  // the stored value
}

TEST_F(DecorativePanelTest, TopAlignmentTurnsTheGripOffAtTheNextCreation) {
    CountingPanel plain(&form_);
    plain.Handle();
    plain.SetAlign(Align::Top);  // no status bar: no rebuild
    EXPECT_EQ(1, plain.created);
    EXPECT_TRUE(plain.SizeGrip());

    CountingPanel panel(&form_);
    panel.SetStatusBarVisible(true);
    panel.Handle();
    EXPECT_TRUE(panel.SizeGrip());
    panel.SetAlign(Align::Top);  // a changed alignment with a status bar rebuilds
    EXPECT_EQ(2, panel.created);
    EXPECT_FALSE(panel.SizeGrip());
    panel.SetSizeGrip(true);
    // While aligned to the top, a request to show the grip is not taken.
    EXPECT_FALSE(panel.SizeGrip());
    EXPECT_FALSE(::GetWindowLongA(StatusBarWindow(panel.Handle()), GWL_STYLE) & SBARS_SIZEGRIP);
    panel.SetAlign(Align::Bottom);
    panel.SetSizeGrip(true);
    // Once the alignment is no longer Top, the grip can be turned on again.
    EXPECT_TRUE(panel.SizeGrip());
}

TEST_F(DecorativePanelTest, DockTabImagesIsClearedWhenItsImageListIsDestroyed) {
    auto first = std::make_unique<toolkit::ImageList>(16, 16);
    auto second = std::make_unique<toolkit::ImageList>(16, 16);
    TDecorativePanel panel(&form_);
    TDecorativePanel other(&form_);
    EXPECT_EQ(nullptr, panel.DockTabImages());
    panel.SetDockTabImages(first.get());
    other.SetDockTabImages(first.get());
    EXPECT_EQ(first.get(), panel.DockTabImages());
    panel.SetDockTabImages(second.get());
    first.reset();
    // Destroying a list clears it from every panel still naming it.
    EXPECT_EQ(nullptr, other.DockTabImages());
    EXPECT_EQ(second.get(), panel.DockTabImages()) << "a list it no longer names does not touch it";
    {
        // A panel that goes first takes its reference with it.
        TDecorativePanel brief(&form_);
        // This panel is destroyed before the list, so destroying the list later must not reach it.
        brief.SetDockTabImages(second.get());
    }
    second.reset();
    EXPECT_EQ(nullptr, panel.DockTabImages());
}

// Resize events and size constraints reach a panel like any windowed control:
// aligned to its form's client area, it follows the form within its limits.
TEST_F(DecorativePanelTest, ResizeEventsAndConstraintsFollowItsAlignment) {
    TDecorativePanel panel(&form_);
    panel.Handle();
    // Only the height is expected to be limited: aligned to a 600 by 500 client area, the panel
    // becomes 600 by 300.
    panel.SetConstraints({.minWidth = 0, .minHeight = 0, .maxWidth = 0, .maxHeight = 300});
    std::vector<SIZE> sizes;
    panel.OnResize = [&](toolkit::Control& sender) {
        EXPECT_EQ(&panel, &sender);
        sizes.push_back(SIZE{sender.Width(), sender.Height()});
    };
    int offered = 0;
    panel.OnCanResize = [&](toolkit::Control&, int&, int&, bool&) { ++offered; };
    panel.SetAlign(Align::Client);
    ASSERT_EQ(1u, sizes.size());
    EXPECT_EQ(600, sizes[0].cx);
    EXPECT_EQ(300, sizes[0].cy);
    form_.SetClientSize(400, 200);
    ASSERT_EQ(2u, sizes.size());
    EXPECT_EQ(400, sizes[1].cx);
    EXPECT_EQ(200, sizes[1].cy);
    // OnCanResize is offered once for each of the two resizes.
    EXPECT_EQ(2, offered);
}

}  // namespace
