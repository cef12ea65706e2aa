/*
 * Draws a panel that paints its own non-client frame (edges and a border band), its background (a
 * colour, or wallpaper tiled over it), and an optional status bar along its bottom. Frame, status
 * bar and alignment all feed the window's size calculation and style, so their setters rebuild the
 * window with RecreateWnd instead of just repainting. HandleMessage routes each message to its own
 * step: WM_NCCALCSIZE to CalcFrame, WM_NCPAINT to PaintFrame, WM_ERASEBKGND to EraseBackground,
 * and WM_PAINT to PaintClient, which leaves the drawing to OnPaint. Docking keeps drops to the
 * sides allowed by dockEdges_, and arrow keys raise the panel's key events.
 */
#include "controls/Decorat.h"

#include "toolkit/DeviceContexts.h"

#include <algorithm>

namespace controls {

using toolkit::Align;

// The margins call back into MarginsChanged, and a change of wallpaper rebuilds the window so that
// it is painted anew.
TDecorativePanel::TDecorativePanel(toolkit::Control* parent)
    : Control(parent), margins_([this] { MarginsChanged(); }) {
    SetBounds(0, 0, kDefaultWidth, kDefaultHeight);
    SetUseDockManager(true);
    wallpaper_.OnChange = [this] { RecreateWnd(); };
}

// The image list's notification is dropped first, so the list keeps no callback into a panel that
// is being destroyed; the status bar child goes while the panel is still whole.
TDecorativePanel::~TDecorativePanel() {
    SetDockTabImages(nullptr);
    statusBar_.reset();
}

// The edges are laid out in WM_NCCALCSIZE, which runs only when the window is built, so a new
// value needs a rebuild; setting the same value again does nothing.
void TDecorativePanel::SetEdgeBorders(TEdgeBorders edges) {
    if (frame_.edgeBorders == edges) return;
    frame_.edgeBorders = edges;
    RecreateWnd();
}

void TDecorativePanel::SetEdgeInner(TEdgeStyle style) {
    if (frame_.edgeInner == style) return;
    frame_.edgeInner = style;
    RecreateWnd();
}

void TDecorativePanel::SetEdgeOuter(TEdgeStyle style) {
    if (frame_.edgeOuter == style) return;
    frame_.edgeOuter = style;
    RecreateWnd();
}

// A negative width counts as none: -3 is stored as 0.
void TDecorativePanel::SetBorderWidth(int width) {
    width = std::max(width, 0);
    if (frame_.borderWidth == width) return;
    frame_.borderWidth = width;
    RecreateWnd();
}

// Ctl3D only changes how the edges are drawn, so the window is rebuilt only when some edge is
// shown.
void TDecorativePanel::SetCtl3D(bool ctl3D) {
    if (ctl3D_ == ctl3D) return;
    ctl3D_ = ctl3D;
    if (frame_.edgeBorders) RecreateWnd();
}

// The colour also fills the frame, hence RDW_FRAME; without a window the new colour is simply used
// once the window is created.
void TDecorativePanel::SetColor(toolkit::TColor color) {
    if (color_ == color) return;
    color_ = color;
    if (HandleAllocated()) ::RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

// While a status bar exists its own grip counts; otherwise it is the stored value that a new bar
// will take.
bool TDecorativePanel::SizeGrip() const { return statusBar_ ? statusBar_->SizeGrip() : sizeGrip_; }

// The grip decides WS_THICKFRAME while the bar shows, so the panel is rebuilt; sizeGrip_ is stored
// in every case so that a recreated bar gets it back.
void TDecorativePanel::SetSizeGrip(bool sizeGrip) {
    if (statusBar_ && statusBar_->SizeGrip() != sizeGrip) {
        statusBar_->SetSizeGrip(sizeGrip);
        if (StatusBarVisible()) RecreateWnd();
    }
    sizeGrip_ = sizeGrip;
}

bool TDecorativePanel::StatusBarVisible() const { return statusBar_ && statusBar_->Visible(); }

// Whether the bar exists is whether it is visible; the rebuild lets GetCreateParams work out the
// style afresh.
void TDecorativePanel::SetStatusBarVisible(bool visible) {
    if (visible == static_cast<bool>(statusBar_)) return;
    if (visible) {
        statusBar_ = std::make_unique<TCustomizedStatusBar>(this);
        statusBar_->SetVisible(true);
        statusBar_->SetSizeGrip(sizeGrip_);
    } else {
        statusBar_.reset();
    }
    RecreateWnd();
}

// The free notification clears the pointer when the image list goes away.
void TDecorativePanel::SetDockTabImages(toolkit::ImageList* images) {
    if (dockTabImages_ == images) return;
    if (dockTabImages_) dockTabImages_->RemoveFreeNotification(this);
    dockTabImages_ = images;
    if (images) images->FreeNotification(this, [this] { dockTabImages_ = nullptr; });
}

Align TDecorativePanel::NearestDockEdge(POINT point) const {
    return controls::NearestDockEdge(point, Width(), Height(), dockEdges_);
}

// Targets without a dock manager fall back to the base behaviour. A drop side that dockEdges_
// forbids turns into the nearest allowed edge of the cursor in client coordinates (with only
// ebLeft set, a Top drop becomes Left); Client and Custom drops are kept as they are.
void TDecorativePanel::PositionDockRect(toolkit::DragDockObject& drag) {
    if (!drag.target || !drag.target->UseDockManager()) return Control::PositionDockRect(drag);
    ::GetWindowRect(drag.target->Handle(), &drag.dockRect);
    toolkit::DockManager* manager = drag.target->GetDockManager();
    // Without a manager the dock rectangle stays the target's window rectangle.
    if (!manager) return;
    POINT point = drag.dragPos;
    ::ScreenToClient(Handle(), &point);
    Align align = drag.dropAlign;
    bool allowedSide = (align == Align::Left && (dockEdges_ & ebLeft)) ||
                       (align == Align::Right && (dockEdges_ & ebRight)) ||
                       (align == Align::Top && (dockEdges_ & ebTop)) ||
                       (align == Align::Bottom && (dockEdges_ & ebBottom));
    if (!allowedSide && align != Align::Client && align != Align::Custom) align = NearestDockEdge(point);
    manager->PositionDockRect(drag.control, drag.dropOnControl, align, drag.dockRect);
}

// The canvas gets the colour and font first, so OnPaint draws with them; without a handler the
// client area shows only its background.
void TDecorativePanel::PaintPanel() {
    canvas_.SetBrushColor(color_);
    canvas_.SetFont(Font());
    if (OnPaint) OnPaint(*this);
}

// The class has no background brush because WM_ERASEBKGND paints the background itself.
void TDecorativePanel::GetCreateParams(CreateParams& params) {
    Control::GetCreateParams(params);
    params.className = "TDecorativePanel";
    params.background = nullptr;
    // Tab and the arrows reach the controls on the panel.
    params.exStyle |= WS_EX_CONTROLPARENT;
    // A free-standing panel with a status bar and grip is resized by its border.
    if (StatusBarVisible() && SizeGrip() && GetAlign() == Align::None) params.style |= WS_THICKFRAME;
    // A panel aligned to the top or the left has its grip switched off, and it stays off
    // afterwards.
    if (GetAlign() == Align::Top || GetAlign() == Align::Left) SetSizeGrip(false);
    // Resizing repaints only what it exposes.
    params.classStyle &= ~(CS_HREDRAW | CS_VREDRAW);
    // Recorded so that RequestAlign can tell when a new alignment has made the style out of date.
    alignAtCreation_ = GetAlign();
}

// Children are laid out inside the margins, which are scaled for the DPI, so the status bar also
// sits within them.
RECT TDecorativePanel::AlignRect() {
    RECT rect = Control::AlignRect();
    rect.left += Scaled(margins_.Left());
    rect.top += Scaled(margins_.Top());
    rect.right -= Scaled(margins_.Right());
    rect.bottom -= Scaled(margins_.Bottom());
    return rect;
}

void TDecorativePanel::RequestAlign() {
    Control::RequestAlign();
    // The window style depends on the alignment while a status bar shows.
    if (StatusBarVisible() && GetAlign() != alignAtCreation_) RecreateWnd();
}

// SWP_FRAMECHANGED sends WM_NCCALCSIZE again, so the border band is scaled anew.
void TDecorativePanel::DpiChanged() {
    if (HandleAllocated())
        ::SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                       SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The frame is recalculated, the children are realigned and everything is repainted; before the
// window exists there is nothing to do.
void TDecorativePanel::MarginsChanged() {
    if (!HandleAllocated()) return;
    ::SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    AlignControls();
    ::InvalidateRect(Handle(), nullptr, TRUE);
}

LRESULT TDecorativePanel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCALCSIZE:
        CalcFrame(wParam, lParam);
        return 0;
    case WM_NCPAINT: {
        toolkit::WindowDc dc(Handle());
        PaintFrame(dc.get());
        return 0;
    }
    case WM_ERASEBKGND:
        EraseBackground(reinterpret_cast<HDC>(wParam));
        // Returning 1 tells the system the background is already erased.
        return 1;
    case WM_PAINT: {
        toolkit::PaintDc dc(Handle());
        PaintClient(dc.get());
        return 0;
    }
    case WM_PRINTCLIENT:
        PaintClient(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_PRINT:
        Print(reinterpret_cast<HDC>(wParam), lParam);
        return 0;
    // Returning before the base handler keeps arrow keys from moving the focus; other keys pass on
    // to it.
    case toolkit::CN_BASE + WM_KEYDOWN:
    case toolkit::CN_BASE + WM_KEYUP:
        // Arrow keys are the panel's own: handled here, they never move the focus.
        if (wParam >= VK_LEFT && wParam <= VK_DOWN) {
            RaiseKeyEvent(message - toolkit::CN_BASE, wParam);
            return 1;
        }
        break;
    // Plain key messages raise the event and still reach the base handler.
    case WM_KEYDOWN:
    case WM_KEYUP:
        RaiseKeyEvent(message, wParam);
        break;
    default:
        HandleMouseMessage(*this, message, wParam, lParam);
        break;
    }
    return Control::HandleMessage(message, wParam, lParam);
}

void TDecorativePanel::RaiseKeyEvent(UINT message, WPARAM key) {
    auto& handler = message == WM_KEYDOWN ? OnKeyDown : OnKeyUp;
    if (handler) handler(*this, static_cast<WORD>(key));
}

// When wParam is nonzero lParam points to NCCALCSIZE_PARAMS, otherwise to a bare RECT. The default
// handler is given the inner rectangle, so that it takes off the standard frame (a thick frame,
// for instance), and its result is written back.
void TDecorativePanel::CalcFrame(WPARAM wParam, LPARAM lParam) {
    RECT& rect = wParam ? reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : *reinterpret_cast<RECT*>(lParam);
    // The border band is part of the layout; the edges are lines of one pixel at any DPI.
    PanelFrame frame = frame_;
    // Only the border width scales; the edge lines stay one pixel wide.
    frame.borderWidth = Scaled(frame_.borderWidth);
    rect = FrameClientRect(rect, frame, [&](RECT& inside) {
        rect = inside;
        DefaultHandler(WM_NCCALCSIZE, wParam, lParam);
        inside = rect;
    });
}

// The client area is clipped out so only the frame is painted; with clNone the frame keeps only
// its edges.
void TDecorativePanel::PaintFrame(HDC dc) {
    RECT client = toolkit::ClientRectInWindow(Handle());
    int saved = ::SaveDC(dc);
    ::ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    RECT rect{0, 0, Width(), Height()};
    ::DrawEdge(dc, &rect, EdgeLines(frame_), EdgeFlags(frame_, ctl3D_));
    if (color_ != toolkit::clNone) {
        toolkit::UniqueGdiObject brush(::CreateSolidBrush(toolkit::ColorToRGB(color_)));
        ::FillRect(dc, &rect, static_cast<HBRUSH>(brush.get()));
    }
    ::RestoreDC(dc, saved);
}

// Drawing is clipped to the client area, so tiles that reach past it are cut off.
void TDecorativePanel::EraseBackground(HDC dc) {
    RECT client = ClientRect();
    int saved = ::SaveDC(dc);
    ::IntersectClipRect(dc, client.left, client.top, client.right, client.bottom);
    // A bitmap covers the whole area; an icon is drawn over the colour.
    if ((wallpaper_.Empty() || wallpaper_.IsIcon()) && color_ != toolkit::clNone) {
        toolkit::UniqueGdiObject brush(::CreateSolidBrush(toolkit::ColorToRGB(color_)));
        ::FillRect(dc, &client, static_cast<HBRUSH>(brush.get()));
    }
    if (!wallpaper_.Empty()) {
        // The palette is realized so that the wallpaper's colours map properly on palette
        // displays.
        if (HPALETTE palette = Palette()) {
            ::SelectPalette(dc, palette, TRUE);
            ::RealizePalette(dc);
        }
        for (POINT tile : WallpaperTiles(client, wallpaper_.Width(), wallpaper_.Height()))
            wallpaper_.Draw(dc, tile.x, tile.y);
    }
    ::RestoreDC(dc, saved);
}

void TDecorativePanel::PaintClient(HDC dc) {
    // The binding ties the canvas to dc only for this paint.
    toolkit::Canvas::Binding binding(canvas_, dc);
    PaintPanel();
}

// Draws the window as it shows into dc, with the window's top-left corner at the origin.
void TDecorativePanel::Print(HDC dc, LPARAM flags) {
    // A hidden window prints nothing when PRF_CHECKVISIBLE is set.
    if ((flags & PRF_CHECKVISIBLE) && !::IsWindowVisible(Handle())) return;
    if (flags & PRF_NONCLIENT) PaintFrame(dc);
    RECT client = toolkit::ClientRectInWindow(Handle());
    int saved = ::SaveDC(dc);
    ::OffsetViewportOrgEx(dc, client.left, client.top, nullptr);
    if (flags & PRF_ERASEBKGND) EraseBackground(dc);
    if (flags & PRF_CLIENT) PaintClient(dc);
    if (flags & PRF_CHILDREN) {
        // Bottom-most first, so that the top-most child is drawn last.
        for (HWND child = ::GetWindow(::GetWindow(Handle(), GW_CHILD), GW_HWNDLAST); child;
             child = ::GetWindow(child, GW_HWNDPREV)) {
            // Hidden children are skipped, just as they do not show on screen.
            if (!::IsWindowVisible(child)) continue;
            RECT bounds;
            ::GetWindowRect(child, &bounds);
            ::MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&bounds), 2);
            // Viewport offsets add up, so each child's corner lands where it sits in the panel's
            // window; the saved DC undoes the child's offset before the next child.
            int childSaved = ::SaveDC(dc);
            ::OffsetViewportOrgEx(dc, bounds.left, bounds.top, nullptr);
            ::SendMessageA(child, WM_PRINT, reinterpret_cast<WPARAM>(dc), flags);
            ::RestoreDC(dc, childSaved);
        }
    }
    ::RestoreDC(dc, saved);
}

}  // namespace controls
