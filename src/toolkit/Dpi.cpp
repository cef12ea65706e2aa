/*
 * Converts lengths between DPIs and finds the DPI of the system and of a window, and the frame
 * size at a DPI. It uses the per-DPI user32 functions when the running Windows has them and falls
 * back to the system-wide calls otherwise. It also picks which of three drawn sizes of a picture
 * suits a DPI.
 */
#include "toolkit/Dpi.h"

#include "toolkit/DeviceContexts.h"

namespace toolkit {

namespace {

template <typename Function>
Function User32Entry(const char* name) {
    // Null when this Windows lacks the function, so each caller tests the pointer before calling
    // it.
    return reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("user32"), name)));
}

}  // namespace

int ScaleLength(int length, int dpi) {
    return RescaleLength(length, dpi, kLayoutDpi);
}

int RescaleLength(int length, int toDpi, int fromDpi) {
    if (toDpi == fromDpi) return length;
    // MulDiv rounds to the nearest pixel: 11 at 96 taken to 144 DPI is 16.5, giving 17.
    return ::MulDiv(length, toDpi, fromDpi);
}

int SystemDpi() {
    // Looked up once, on the first call, and kept for later calls.
    static const auto getDpiForSystem = User32Entry<UINT(WINAPI*)()>("GetDpiForSystem");
    if (getDpiForSystem) return static_cast<int>(getDpiForSystem());
    WindowDc screen(nullptr);  // the whole screen's
    return ::GetDeviceCaps(screen.get(), LOGPIXELSY);
}

int WindowDpi(HWND window) {
    static const auto getDpiForWindow = User32Entry<UINT(WINAPI*)(HWND)>("GetDpiForWindow");
    if (getDpiForWindow) {
        // A result of 0, as for an invalid window, falls through to the system DPI.
        if (UINT dpi = getDpiForWindow(window)) return static_cast<int>(dpi);
    }
    return SystemDpi();
}

void AddWindowFrame(RECT& rect, DWORD style, DWORD exStyle, int dpi) {
    static const auto adjustForDpi =
        User32Entry<BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT)>("AdjustWindowRectExForDpi");
    if (adjustForDpi)
        adjustForDpi(&rect, style, FALSE, exStyle, static_cast<UINT>(dpi));
    else
        ::AdjustWindowRectEx(&rect, style, FALSE, exStyle);
}

int ScaledResource::PercentForDpi(int dpi) {
    if (dpi >= 2 * kLayoutDpi) return 200;
    // Integer products avoid a fractional ratio: at 144 DPI 288 >= 288 gives 150, at 143 DPI 286 <
    // 288 gives 100.
    if (2 * dpi >= 3 * kLayoutDpi) return 150;
    return 100;
}

int ScaledResource::ForDpi(int dpi) const {
    switch (PercentForDpi(dpi)) {
        case 200:
            return at200;
        case 150:
            return at150;
        default:
            return at100;
    }
}

}  // namespace toolkit
