// The decorative panel the main window is laid out from: a windowed container
// with etched edges on chosen sides, a border band in its colour inside them,
// inner margins for its children, a solid or tiled-picture background, an
// optional owned status bar, docking limited to chosen edges, arrow keys
// that raise its key events instead of moving the focus, and the mouse events
// of a control that captures the mouse while a button is held on it.
#pragma once

#include "controls/CustomizedStatusBar.h"
#include "controls/LblEffct.h"
#include "controls/PanelFrame.h"
#include "toolkit/Canvas.h"
#include "toolkit/Colors.h"
#include "toolkit/Control.h"
#include "toolkit/DockManager.h"
#include "toolkit/ImageList.h"
#include "toolkit/MouseEvents.h"
#include "toolkit/Picture.h"

#include <functional>
#include <memory>

namespace controls {

class TDecorativePanel : public toolkit::Control, public toolkit::MouseEvents {
public:
    static constexpr int kDefaultWidth = 185;
    static constexpr int kDefaultHeight = 41;

    explicit TDecorativePanel(toolkit::Control* parent);
    ~TDecorativePanel() override;

    // Changes of the frame rebuild the window.
    TEdgeBorders EdgeBorders() const { return frame_.edgeBorders; }
    void SetEdgeBorders(TEdgeBorders edges);
    TEdgeStyle EdgeInner() const { return frame_.edgeInner; }
    void SetEdgeInner(TEdgeStyle style);
    TEdgeStyle EdgeOuter() const { return frame_.edgeOuter; }
    void SetEdgeOuter(TEdgeStyle style);
    int BorderWidth() const { return frame_.borderWidth; }
    void SetBorderWidth(int width);
    bool Ctl3D() const { return ctl3D_; }
    void SetCtl3D(bool ctl3D);

    // Background and border band; clNone leaves the background unpainted.
    toolkit::TColor Color() const { return color_; }
    void SetColor(toolkit::TColor color);

    // The panel keeps its own copy of the picture; any change of it rebuilds the window.
    toolkit::Picture& Wallpaper() { return wallpaper_; }
    void SetWallpaper(const toolkit::Picture& picture) { wallpaper_.Assign(picture); }
    // The wallpaper's palette, realised when the background is drawn; null without one.
    HPALETTE Palette() const { return wallpaper_.Palette(); }

    // A side set to a new value re-aligns the children and repaints the panel.
    TSizeMargins& Margins() { return margins_; }

    bool SizeGrip() const;
    void SetSizeGrip(bool sizeGrip);
    bool StatusBarVisible() const;
    void SetStatusBarVisible(bool visible);
    TCustomizedStatusBar* StatusBar() const { return statusBar_.get(); }

    TEdgeBorders DockEdges() const { return dockEdges_; }
    void SetDockEdges(TEdgeBorders edges) { dockEdges_ = edges; }
    bool DockSite() const { return dockSite_; }
    void SetDockSite(bool dockSite) { dockSite_ = dockSite; }
    // A stored reference, cleared when that image list is destroyed.
    toolkit::ImageList* DockTabImages() const { return dockTabImages_; }
    void SetDockTabImages(toolkit::ImageList* images);
    int DockTabImageIndex() const { return dockTabImageIndex_; }
    void SetDockTabImageIndex(int index) { dockTabImageIndex_ = index; }
    // The docking side nearest to a point in client coordinates.
    toolkit::Align NearestDockEdge(POINT point) const;
    void PositionDockRect(toolkit::DragDockObject& drag) override;

    // Bound to the paint device while OnPaint runs.
    toolkit::Canvas& Canvas() { return canvas_; }

    std::function<void(TDecorativePanel& sender)> OnPaint;
    std::function<void(TDecorativePanel& sender, WORD key)> OnKeyDown;
    std::function<void(TDecorativePanel& sender, WORD key)> OnKeyUp;

protected:
    // Runs at every paint with the canvas bound: brush and font set, then OnPaint.
    virtual void PaintPanel();

    void GetCreateParams(CreateParams& params) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    RECT AlignRect() override;
    // The border band and margins are scaled: the frame is computed again.
    void DpiChanged() override;
    void RequestAlign() override;

private:
    void CalcFrame(WPARAM wParam, LPARAM lParam);
    void PaintFrame(HDC dc);
    void EraseBackground(HDC dc);
    void PaintClient(HDC dc);
    void Print(HDC dc, LPARAM flags);
    void RaiseKeyEvent(UINT message, WPARAM key);
    void MarginsChanged();

    PanelFrame frame_;
    bool ctl3D_ = true;
    toolkit::TColor color_ = toolkit::clBtnFace;
    TEdgeBorders dockEdges_ = kAllEdgeBorders;
    bool dockSite_ = false;
    toolkit::ImageList* dockTabImages_ = nullptr;
    int dockTabImageIndex_ = -1;
    bool sizeGrip_ = true;
    toolkit::Align alignAtCreation_ = toolkit::Align::None;
    // Declared so that destruction frees the status bar, the margins, the
    // wallpaper and the canvas, in this order.
    toolkit::Canvas canvas_;
    toolkit::Picture wallpaper_;
    TSizeMargins margins_;
    std::unique_ptr<TCustomizedStatusBar> statusBar_;
};

}  // namespace controls
