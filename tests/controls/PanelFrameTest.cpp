/*
 * Tests the frame geometry helpers of PanelFrame as pure functions, with no window involved.
 * FrameClientRect shrinks a window rectangle by its edges, border and a caller-supplied system
 * frame. EdgeLines and EdgeFlags turn a frame into DrawEdge arguments. WallpaperTiles lays out the
 * grid of picture origins for a tiled background. NearestDockEdge picks the open side of a square
 * that a point is closest to.
 */
#include "controls/PanelFrame.h"

#include <gtest/gtest.h>

using controls::PanelFrame;
using controls::TEdgeStyle;
using toolkit::Align;
using namespace controls;

namespace {

struct GeometryCase {
    const char* name;
    RECT window;
    PanelFrame frame;
    int systemFrame;
    RECT client;
};

TEST(PanelFrame, ClientRectangleFromWindowRectangle) {
    const TEdgeStyle none = TEdgeStyle::esNone, raised = TEdgeStyle::esRaised, lowered = TEdgeStyle::esLowered;
    // Each edge line that is not esNone takes one pixel on each enabled side, and the border width
    // counts twice on every side. For example, "system frame inside" has two lines, a border of 1
    // and a system frame of 3, so the inset is 2 + 2 + 3 = 7 and left becomes 5 + 7 = 12. "left
    // edge, border 2" gives 2 + 4 = 6 on the left and 4 elsewhere.
    const GeometryCase table[] = {
        {"default edges", {0, 0, 416, 369}, {kAllEdgeBorders, raised, lowered, 0}, 0, {2, 2, 414, 367}},
        {"left edge, border 2", {0, 0, 154, 100}, {ebLeft, raised, lowered, 2}, 0, {6, 4, 150, 96}},
        {"no edges, border 2", {0, 0, 424, 405}, {0, raised, lowered, 2}, 0, {4, 4, 420, 401}},
        {"no edges, no border", {10, 20, 110, 70}, {0, raised, lowered, 0}, 0, {10, 20, 110, 70}},
        {"one-pixel edges", {0, 0, 50, 40}, {kAllEdgeBorders, none, lowered, 0}, 0, {1, 1, 49, 39}},
        {"no lines", {0, 0, 50, 40}, {kAllEdgeBorders, none, none, 0}, 0, {0, 0, 50, 40}},
        {"top and bottom", {0, 0, 300, 21}, {ebTop | ebBottom, raised, lowered, 0}, 0, {0, 2, 300, 19}},
        {"system frame inside", {5, 5, 105, 65}, {kAllEdgeBorders, raised, lowered, 1}, 3, {12, 12, 98, 58}},
    };
    for (const GeometryCase& entry : table) {
        SCOPED_TRACE(entry.name);
        // The lambda plays the window's own non-client frame, shrinking the rectangle by
        // systemFrame on all four sides.
        RECT client = FrameClientRect(entry.window, entry.frame, [&](RECT& rect) {
            ::InflateRect(&rect, -entry.systemFrame, -entry.systemFrame);
        });
        EXPECT_EQ(entry.client.left, client.left);
        EXPECT_EQ(entry.client.top, client.top);
        EXPECT_EQ(entry.client.right, client.right);
        EXPECT_EQ(entry.client.bottom, client.bottom);
    }
}

TEST(PanelFrame, EdgeDrawingFlags) {
    // A default frame has raised inner and lowered outer lines on all sides, which together equal
    // EDGE_ETCHED.
    PanelFrame etched;
    EXPECT_EQ(static_cast<UINT>(EDGE_ETCHED), EdgeLines(etched));
    EXPECT_EQ(static_cast<UINT>(BF_RECT | BF_ADJUST), EdgeFlags(etched, true));
    // The second field is the inner line and the third is the outer line, as the expected
    // BDR_SUNKENINNER | BDR_RAISEDOUTER shows. Passing false adds BF_MONO.
    PanelFrame flat{ebLeft, TEdgeStyle::esLowered, TEdgeStyle::esRaised, 0};
    EXPECT_EQ(static_cast<UINT>(BDR_SUNKENINNER | BDR_RAISEDOUTER), EdgeLines(flat));
    EXPECT_EQ(static_cast<UINT>(BF_LEFT | BF_ADJUST | BF_MONO), EdgeFlags(flat, false));
    PanelFrame lines{kAllEdgeBorders, TEdgeStyle::esNone, TEdgeStyle::esNone, 0};
    EXPECT_EQ(0u, EdgeLines(lines));
}

TEST(PanelFrame, WallpaperTilesTheMinimumGrid) {
    // A picture exactly as wide as the client area: two columns, the second wholly outside.
    auto tiles = WallpaperTiles(RECT{0, 0, 100, 50}, 100, 20);
    // Tiles come column by column. Origins step by the picture size from left and top, and an
    // origin equal to right or bottom is still kept.
    const POINT expected[] = {{0, 0}, {0, 20}, {0, 40}, {100, 0}, {100, 20}, {100, 40}};
    ASSERT_EQ(std::size(expected), tiles.size());
    for (size_t i = 0; i < tiles.size(); ++i) {
        EXPECT_EQ(expected[i].x, tiles[i].x) << i;
        EXPECT_EQ(expected[i].y, tiles[i].y) << i;
    }
    // Columns at 2, 32, 62 and 92 times rows at 2, 32 and 62 give 12 tiles, so tiles[3] opens the
    // second column.
    tiles = WallpaperTiles(RECT{2, 2, 92, 62}, 30, 30);
    ASSERT_EQ(12u, tiles.size());
    EXPECT_EQ(2, tiles[1].x);
    EXPECT_EQ(32, tiles[1].y);
    EXPECT_EQ(32, tiles[3].x);
    EXPECT_EQ(92, tiles[11].x);
    EXPECT_EQ(62, tiles[11].y);
    // Even a picture larger than the area yields the one tile at the origin.
    EXPECT_EQ(1u, WallpaperTiles(RECT{0, 0, 7, 7}, 16, 16).size());
}

struct DockCase {
    POINT point;
    TEdgeBorders edges;
    Align expected;
};

TEST(PanelFrame, NearestDockEdge) {
    // Only the sides set in edges compete. Ties go to Left before the others, to Right over Bottom
    // and to Top over Bottom. With no sides open the result is None.
    const DockCase table[] = {
        {{-5, 50}, kAllEdgeBorders, Align::Left},
        {{0, 0}, kAllEdgeBorders, Align::Left},
        {{100, 50}, kAllEdgeBorders, Align::Right},
        {{50, -1}, kAllEdgeBorders, Align::Top},
        {{50, 100}, kAllEdgeBorders, Align::Bottom},
        {{0, 0}, ebTop, Align::Top},
        {{-5, 50}, ebRight | ebTop | ebBottom, Align::Top},  // outside on a closed side: nearest, ties to top
        {{50, 50}, kAllEdgeBorders, Align::Left},            // centre of a square: the first side
        {{50, 50}, ebRight | ebBottom, Align::Right},
        {{50, 50}, ebTop | ebBottom, Align::Top},
        {{70, 20}, kAllEdgeBorders, Align::Top},
        {{70, 90}, kAllEdgeBorders, Align::Bottom},
        {{80, 50}, ebLeft | ebTop, Align::Top},
        {{10, 95}, ebTop, Align::Top},
        {{50, 50}, 0, Align::None},
        {{-5, -5}, 0, Align::None},
    };
    for (const DockCase& entry : table) {
        EXPECT_EQ(entry.expected, NearestDockEdge(entry.point, 100, 100, entry.edges))
            << entry.point.x << "," << entry.point.y << " edges " << entry.edges;
    }
}

}  // namespace
