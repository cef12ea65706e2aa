#include "toolkit/Canvas.h"

namespace toolkit {

void Canvas::Bind(HDC dc) {
    Unbind();
    dc_ = dc;
    originalBrush_ = ::GetCurrentObject(dc_, OBJ_BRUSH);
    originalFont_ = ::GetCurrentObject(dc_, OBJ_FONT);
}

void Canvas::Unbind() {
    if (!dc_) return;
    ::SelectObject(dc_, originalBrush_);
    ::SelectObject(dc_, originalFont_);
    dc_ = nullptr;
    brush_.reset();
}

void Canvas::SetBrushColor(TColor color) {
    if (!dc_) return;
    UniqueGdiObject brush(color == clNone ? nullptr : ::CreateSolidBrush(ColorToRGB(color)));
    ::SelectObject(dc_, brush ? brush.get() : ::GetStockObject(HOLLOW_BRUSH));
    // The old brush is freed only now that the context no longer holds it.
    brush_ = std::move(brush);
}

void Canvas::SetFont(HFONT font) {
    if (dc_) ::SelectObject(dc_, font);
}

}  // namespace toolkit
