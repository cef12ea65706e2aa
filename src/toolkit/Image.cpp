/*
 * Shows a bitmap resource in a system static control. LoadBitmap loads the variant that suits the
 * current DPI and sizes the control to it, CreateWnd hands the bitmap to the window, and a DPI
 * change loads it again from the same resources.
 */
#include "toolkit/Image.h"

#include "toolkit/Error.h"

namespace toolkit {

Image::Image(Control* parent) : Control(parent) {}

void Image::GetCreateParams(CreateParams& params) {
    Control::GetCreateParams(params);
    params.className = "STATIC";
    params.systemClass = true;
    params.style |= SS_BITMAP;
}

void Image::LoadBitmap(const ScaledResource& bitmapResources) {
    resources_ = bitmapResources;
    // The resource identifier is chosen by ForDpi from the control's current DPI, so the same
    // ScaledResource gives a different drawing after a DPI change.
    bitmap_.reset(::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(resources_.ForDpi(Dpi())), IMAGE_BITMAP, 0,
                               0, LR_LOADMAP3DCOLORS));
    if (!bitmap_) throw Error(SystemErrorText(::GetLastError()));
    BITMAP info{};
    ::GetObjectA(bitmap_.get(), sizeof info, &info);
    SetPixelBounds(Left(), Top(), info.bmWidth, info.bmHeight);
    // Only a window that already exists is sent the new bitmap here.
    if (HandleAllocated()) CreateWnd();
}

void Image::DpiChanged() {
    // Only a bitmap already loaded is reloaded, because only then are the resources_ it came from
    // known.
    if (bitmap_) LoadBitmap(resources_);
}

void Image::CreateWnd() {
    ::SendMessageA(Handle(), STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap_.get()));
}

}  // namespace toolkit
