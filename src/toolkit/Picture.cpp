/*
 * Keeps one owned graphic, either a bitmap or an icon, together with its size and, for a bitmap
 * with a colour table, a palette built from that table. SetBitmap and SetIcon measure the new
 * graphic before they touch any member, so a failure to measure leaves the picture as it was. Each
 * of them drops the other kind of graphic and ends in Changed, which calls OnChange. Assign makes
 * copies of another picture's handles rather than sharing them, and Draw uses the stored size
 * instead of asking the handle again.
 */
#include "toolkit/Picture.h"

#include "toolkit/Error.h"

#include <algorithm>
#include <vector>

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
    // GetIconInfo hands over new mask and colour bitmaps for the caller to delete; they are held
    // at once, so they are also released when BitmapSize throws.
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

UniqueGdiObject PaletteOf(const std::vector<PALETTEENTRY>& entries) {
    // No colour table means no palette: an empty list gives a null handle, which Palette() then
    // returns.
    if (entries.empty()) return UniqueGdiObject();
    std::vector<BYTE> buffer(sizeof(LOGPALETTE) + entries.size() * sizeof(PALETTEENTRY));
    auto* palette = reinterpret_cast<LOGPALETTE*>(buffer.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = static_cast<WORD>(entries.size());
    std::copy(entries.begin(), entries.end(), palette->palPalEntry);
    return UniqueGdiObject(::CreatePalette(palette));
}

// The colour table of a bitmap with one (a device-independent bitmap of 8 bits or fewer).
std::vector<PALETTEENTRY> ColourTable(HBITMAP bitmap) {
    // GetDIBColorTable reads the bitmap selected into a DC, so the bitmap goes into a memory DC
    // and the earlier object is put back before that DC is freed; a bitmap without a colour table
    // yields a count of 0 and so an empty list.
    UniqueMemoryDc dc(::CreateCompatibleDC(nullptr));
    HGDIOBJ previous = ::SelectObject(dc.get(), bitmap);
    RGBQUAD colours[256];
    UINT count = ::GetDIBColorTable(dc.get(), 0, 256, colours);
    ::SelectObject(dc.get(), previous);
    std::vector<PALETTEENTRY> entries;
    for (UINT i = 0; i < count; ++i)
        entries.push_back(PALETTEENTRY{colours[i].rgbRed, colours[i].rgbGreen, colours[i].rgbBlue, 0});
    return entries;
}

std::vector<PALETTEENTRY> PaletteEntries(HPALETTE palette) {
    // Called with no buffer, GetPaletteEntries returns the number of entries; a null palette gives
    // none.
    std::vector<PALETTEENTRY> entries(palette ? ::GetPaletteEntries(palette, 0, 0, nullptr) : 0);
    if (!entries.empty()) ::GetPaletteEntries(palette, 0, static_cast<UINT>(entries.size()), entries.data());
    return entries;
}

}  // namespace

void Picture::SetBitmap(UniqueGdiObject bitmap) {
    // Measured first: if BitmapSize throws, the argument frees the bitmap and the picture keeps
    // its old graphic.
    SIZE size = bitmap ? BitmapSize(static_cast<HBITMAP>(bitmap.get())) : SIZE{0, 0};
    icon_.reset();
    palette_ = bitmap ? PaletteOf(ColourTable(static_cast<HBITMAP>(bitmap.get()))) : UniqueGdiObject();
    bitmap_ = std::move(bitmap);
    size_ = size;
    Changed();
}

void Picture::SetIcon(UniqueIcon icon) {
    SIZE size = icon ? IconSize(icon.get()) : SIZE{0, 0};
    bitmap_.reset();
    palette_.reset();
    icon_ = std::move(icon);
    size_ = size;
    Changed();
}

void Picture::Assign(const Persistent& source) {
    const auto* picture = dynamic_cast<const Picture*>(&source);
    if (!picture) return Persistent::Assign(source);
    // Assigning a picture to itself changes nothing and raises no OnChange.
    if (picture == this) return;
    UniqueGdiObject bitmap;
    UniqueIcon icon;
    // Both copies are made before any member changes, so a CopyImage failure throws with this
    // picture untouched.
    if (picture->bitmap_) bitmap.reset(CopyOrThrow(picture->bitmap_.get(), IMAGE_BITMAP));
    if (picture->icon_) icon.reset(static_cast<HICON>(CopyOrThrow(picture->icon_.get(), IMAGE_ICON)));
    bitmap_ = std::move(bitmap);
    icon_ = std::move(icon);
    // The palette is rebuilt from the source's entries, so this picture owns a palette object of
    // its own.
    palette_ = PaletteOf(PaletteEntries(picture->Palette()));
    size_ = picture->size_;
    Changed();
}

void Picture::Draw(HDC dc, int x, int y) const {
    if (icon_) {
        ::DrawIconEx(dc, x, y, icon_.get(), size_.cx, size_.cy, 0, nullptr, DI_NORMAL);
    } else if (bitmap_) {
        // The bitmap is selected into a memory DC compatible with the target, copied at its stored
        // size and deselected again before that DC is freed.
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
