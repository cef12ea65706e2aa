// Display scale. Layouts are written in pixels at 96 DPI; ScaleLength is the one
// rule that turns such a length into pixels at another DPI. Windows of old
// versions lack the per-window calls, so they are looked up at run time.
#pragma once

#include <windows.h>

namespace toolkit {

constexpr int kLayoutDpi = 96;

// A length of the 96-DPI layout at dpi, rounded to the nearest pixel.
int ScaleLength(int length, int dpi);
// A length at one DPI taken to another, rounded the same way.
int RescaleLength(int length, int toDpi, int fromDpi);

// The DPI of the display a new top-level window starts on.
int SystemDpi();
// The DPI a window is laid out for: its monitor's for a per-monitor aware
// program, else the system's.
int WindowDpi(HWND window);
// Grows a client rectangle by the frame a window of this style has at dpi.
void AddWindowFrame(RECT& rect, DWORD style, DWORD exStyle, int dpi);

// A picture drawn at 100, 150 and 200 %: one resource for each.
struct ScaledResource {
    int at100;
    int at150;
    int at200;

    // The largest drawing not larger than the scale of dpi, so a picture is never
    // shrunk; below 150 % the 100 % one.
    int ForDpi(int dpi) const;
    // That drawing's scale in percent.
    static int PercentForDpi(int dpi);
};

}  // namespace toolkit
