// A drawing surface bound to a device context for the length of one paint: it
// selects its brush and font into the context and puts the original ones back.
#pragma once

#include "toolkit/Colors.h"
#include "toolkit/Handles.h"

namespace toolkit {

class Canvas {
public:
    Canvas() = default;
    ~Canvas() { Unbind(); }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Null while the canvas is not bound.
    HDC Handle() const { return dc_; }
    void Bind(HDC dc);
    void Unbind();

    // A solid brush of the colour; clNone leaves a hollow brush.
    void SetBrushColor(TColor color);
    void SetFont(HFONT font);

    // Binds a canvas for the length of a scope.
    class Binding {
    public:
        Binding(Canvas& canvas, HDC dc) : canvas_(canvas) { canvas_.Bind(dc); }
        ~Binding() { canvas_.Unbind(); }
        Binding(const Binding&) = delete;
        Binding& operator=(const Binding&) = delete;

    private:
        Canvas& canvas_;
    };

private:
    HDC dc_ = nullptr;
    HGDIOBJ originalBrush_ = nullptr;
    HGDIOBJ originalFont_ = nullptr;
    UniqueGdiObject brush_;
};

}  // namespace toolkit
