/*
 * Window-free helpers for the panel's frame geometry, DrawEdge arguments, wallpaper tiling and
 * dock side choice; each works only on its arguments.
 */
#include "controls/PanelFrame.h"

#include <climits>

namespace controls {

int EdgeSize(const PanelFrame& frame) {
    // Raised inner with lowered outer gives 2; esNone on both gives 0.
    return (frame.edgeInner != TEdgeStyle::esNone ? 1 : 0) + (frame.edgeOuter != TEdgeStyle::esNone ? 1 : 0);
}

RECT FrameClientRect(const RECT& window, const PanelFrame& frame, const std::function<void(RECT&)>& systemFrame) {
    RECT rect = window;
    ::InflateRect(&rect, -frame.borderWidth, -frame.borderWidth);
    int edge = EdgeSize(frame);
    if (frame.edgeBorders & ebLeft) rect.left += edge;
    if (frame.edgeBorders & ebTop) rect.top += edge;
    if (frame.edgeBorders & ebRight) rect.right -= edge;
    if (frame.edgeBorders & ebBottom) rect.bottom -= edge;
    systemFrame(rect);
    ::InflateRect(&rect, -frame.borderWidth, -frame.borderWidth);
    return rect;
}

UINT EdgeLines(const PanelFrame& frame) {
    // Indexed by TEdgeStyle's order: esNone adds no line, esRaised a raised one, esLowered a
    // sunken one.
    static constexpr UINT inner[] = {0, BDR_RAISEDINNER, BDR_SUNKENINNER};
    static constexpr UINT outer[] = {0, BDR_RAISEDOUTER, BDR_SUNKENOUTER};
    return inner[static_cast<int>(frame.edgeInner)] | outer[static_cast<int>(frame.edgeOuter)];
}

UINT EdgeFlags(const PanelFrame& frame, bool ctl3D) {
    return frame.edgeBorders | BF_ADJUST | (ctl3D ? 0 : BF_MONO);
}

std::vector<POINT> WallpaperTiles(const RECT& client, int tileWidth, int tileHeight) {
    std::vector<POINT> tiles;
    if (tileWidth <= 0 || tileHeight <= 0) return tiles;
    // Integer division plus the inclusive loops add one column and row: width 100 with 30-wide
    // tiles gives columns 3 and tiles at 0, 30, 60, 90.
    int columns = (client.right - client.left) / tileWidth;
    int rows = (client.bottom - client.top) / tileHeight;
    for (int i = 0; i <= columns; ++i)
        for (int j = 0; j <= rows; ++j) tiles.push_back(POINT{client.left + i * tileWidth, client.top + j * tileHeight});
    return tiles;
}

toolkit::Align NearestDockEdge(POINT point, int width, int height, TEdgeBorders dockEdges) {
    using toolkit::Align;
    // A point outside the panel on an allowed side wins at once.
    if (point.x <= 0 && (dockEdges & ebLeft)) return Align::Left;
    if (point.x >= width && (dockEdges & ebRight)) return Align::Right;
    if (point.y <= 0 && (dockEdges & ebTop)) return Align::Top;
    if (point.y >= height && (dockEdges & ebBottom)) return Align::Bottom;
    struct Side {
        TEdgeBorder edge;
        Align align;
        int distance;
    };
    const Side sides[] = {{ebLeft, Align::Left, point.x},
                          {ebRight, Align::Right, width - point.x},
                          {ebTop, Align::Top, point.y},
                          {ebBottom, Align::Bottom, height - point.y}};
    Align nearest = Align::None;
    int smallest = INT_MAX;
    for (const Side& side : sides) {
        // A side that is not allowed counts as INT_MAX, so with none allowed None is returned; the
        // strict test lets the earlier side win ties.
        int distance = (dockEdges & side.edge) ? side.distance : INT_MAX;
        if (distance < smallest) {
            smallest = distance;
            nearest = side.align;
        }
    }
    return nearest;
}

}  // namespace controls
