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

void Image::LoadBitmap(int bitmapResource) {
    bitmap_.reset(::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(bitmapResource), IMAGE_BITMAP, 0, 0,
                               LR_LOADMAP3DCOLORS));
    if (!bitmap_) throw Error(SystemErrorText(::GetLastError()));
    BITMAP info{};
    ::GetObjectA(bitmap_.get(), sizeof info, &info);
    SetBounds(Left(), Top(), info.bmWidth, info.bmHeight);
    if (HandleAllocated()) CreateWnd();
}

void Image::CreateWnd() {
    ::SendMessageA(Handle(), STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap_.get()));
}

}  // namespace toolkit
