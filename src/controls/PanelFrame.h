// The plain rules of a decorative panel's frame, background tiles and dock
// edges: no window needed, so they are checked directly.
#pragma once

#include "toolkit/Control.h"

#include <functional>
#include <vector>

namespace controls {

// The sides of a panel; the bits are DrawEdge's side flags.
enum TEdgeBorder : UINT { ebLeft = BF_LEFT, ebTop = BF_TOP, ebRight = BF_RIGHT, ebBottom = BF_BOTTOM };
using TEdgeBorders = UINT;
constexpr TEdgeBorders kAllEdgeBorders = ebLeft | ebTop | ebRight | ebBottom;

enum class TEdgeStyle { esNone, esRaised, esLowered };

struct PanelFrame {
    TEdgeBorders edgeBorders = kAllEdgeBorders;
    TEdgeStyle edgeInner = TEdgeStyle::esRaised;
    TEdgeStyle edgeOuter = TEdgeStyle::esLowered;
    int borderWidth = 0;
};

// Width of one edge: one pixel for each of its lines that is drawn.
int EdgeSize(const PanelFrame& frame);

// The client rectangle of a window rectangle: the border band, the edges on
// their sides, whatever systemFrame takes off for the system's own frame, and
// the border band again.
RECT FrameClientRect(const RECT& window, const PanelFrame& frame, const std::function<void(RECT&)>& systemFrame);

// DrawEdge's edge and flags for the frame; flat in one colour without Ctl3D.
UINT EdgeLines(const PanelFrame& frame);
UINT EdgeFlags(const PanelFrame& frame, bool ctl3D);

// Top-left corners of the wallpaper tiles over a client rectangle: columns left
// to right, each from top to bottom, the minimum grid that covers it.
std::vector<POINT> WallpaperTiles(const RECT& client, int tileWidth, int tileHeight);

// The allowed docking side nearest to a point in client coordinates of a panel
// width by height pixels (frame included); Align::None when no side is allowed.
toolkit::Align NearestDockEdge(POINT point, int width, int height, TEdgeBorders dockEdges);

}  // namespace controls
