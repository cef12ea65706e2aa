#include "toolkit/Picture.h"

#include "toolkit/Error.h"

namespace toolkit {

namespace {

SIZE BitmapSize(HBITMAP bitmap) {
    BITMAP info{};
    if (!::GetObjectA(bitmap, sizeof info, &info)) throw Error(SystemErrorText(::GetLastError()));
    return SIZE{info.bmWidth, info.bmHeight};
}

SIZE IconSize(HICON icon) {
    ICONINFO info{};
    if (!::GetIconInfo(icon, &info)) throw Error(SystemErrorText(::GetLastError()));
    UniqueGdiObject mask(info.hbmMask);
    UniqueGdiObject colour(info.hbmColor);
    SIZE size = BitmapSize(info.hbmMask);
    // A monochrome icon keeps its image below its mask in one bitmap of double height.
    if (!colour) size.cy /= 2;
    return size;
}

HANDLE CopyOrThrow(HANDLE image, UINT type) {
    HANDLE copy = ::CopyImage(image, type, 0, 0, 0);
    if (!copy) throw Error(SystemErrorText(::GetLastError()));
    return copy;
}

}  // namespace

void Picture::SetBitmap(UniqueGdiObject bitmap) {
    SIZE size = bitmap ? BitmapSize(static_cast<HBITMAP>(bitmap.get())) : SIZE{0, 0};
    icon_.reset();
    bitmap_ = std::move(bitmap);
    size_ = size;
    Changed();
}

void Picture::SetIcon(UniqueIcon icon) {
    SIZE size = icon ? IconSize(icon.get()) : SIZE{0, 0};
    bitmap_.reset();
    icon_ = std::move(icon);
    size_ = size;
    Changed();
}

void Picture::Assign(const Persistent& source) {
    const auto* picture = dynamic_cast<const Picture*>(&source);
    if (!picture) return Persistent::Assign(source);
    if (picture == this) return;
    UniqueGdiObject bitmap;
    UniqueIcon icon;
    if (picture->bitmap_) bitmap.reset(CopyOrThrow(picture->bitmap_.get(), IMAGE_BITMAP));
    if (picture->icon_) icon.reset(static_cast<HICON>(CopyOrThrow(picture->icon_.get(), IMAGE_ICON)));
    bitmap_ = std::move(bitmap);
    icon_ = std::move(icon);
    size_ = picture->size_;
    Changed();
}

void Picture::Draw(HDC dc, int x, int y) const {
    if (icon_) {
        ::DrawIconEx(dc, x, y, icon_.get(), size_.cx, size_.cy, 0, nullptr, DI_NORMAL);
    } else if (bitmap_) {
        UniqueMemoryDc source(::CreateCompatibleDC(dc));
        HGDIOBJ previous = ::SelectObject(source.get(), bitmap_.get());
        ::BitBlt(dc, x, y, size_.cx, size_.cy, source.get(), 0, 0, SRCCOPY);
        ::SelectObject(source.get(), previous);
    }
}

void Picture::Changed() {
    if (OnChange) OnChange();
}

}  // namespace toolkit
