/*
 * Checks what TDecorativePanel paints by printing its window with WM_PRINT into a 32-bit bitmap
 * prefilled with a marker colour and reading single pixels back. The tests cover the etched or
 * flat edges and the border band, the colour fill or its absence, tiled bitmap and icon
 * wallpapers, the palette taken from a wallpaper's colour table, and the OnPaint event with its
 * prepared canvas. Snapshot turns each pixel back into a COLORREF, so every expectation compares
 * colours directly.
 */
#include "controls/Decorat.h"
#include "toolkit/Form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using controls::TDecorativePanel;
using namespace controls;

namespace {

// Filled before printing, so any pixel still this colour is one the panel did not paint.
constexpr COLORREF kUntouched = RGB(1, 2, 3);
constexpr toolkit::TColor kHeaderColor = 7900310;  // red 150, green 140, blue 120

// A 32-bit picture of a window made with WM_PRINT, over a known background.
class Snapshot {
public:
    Snapshot(HWND hwnd, LPARAM flags) {
        RECT window;
        ::GetWindowRect(hwnd, &window);
        width_ = window.right - window.left;
        BITMAPINFO info{};
        // A negative height makes the section top-down, so row 0 is the window's top row and At
        // can index rows directly.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width_, -(window.bottom - window.top), 1, 32, BI_RGB};
        void* bits = nullptr;
        bitmap_.reset(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        // The bits stay valid for as long as bitmap_ holds the section.
        pixels_ = static_cast<const DWORD*>(bits);
        dc_.reset(::CreateCompatibleDC(nullptr));
        HGDIOBJ previous = ::SelectObject(dc_.get(), bitmap_.get());
        RECT all{0, 0, width_, window.bottom - window.top};
        toolkit::UniqueGdiObject fill(::CreateSolidBrush(kUntouched));
        ::FillRect(dc_.get(), &all, static_cast<HBRUSH>(fill.get()));
        ::SendMessageA(hwnd, WM_PRINT, reinterpret_cast<WPARAM>(dc_.get()), flags);
        ::GdiFlush();
        ::SelectObject(dc_.get(), previous);
    }
    COLORREF At(int x, int y) const {
        // A 32-bit row has no padding, so its stride is exactly width_ pixels.
        DWORD pixel = pixels_[y * width_ + x];  // 0x00RRGGBB
        // COLORREF stores red in the low byte, so the bytes are swapped: for example 0x00968C78
        // becomes RGB(150, 140, 120).
        return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
    }

private:
    toolkit::UniqueGdiObject bitmap_;
    toolkit::UniqueMemoryDc dc_;
    const DWORD* pixels_ = nullptr;
    int width_ = 0;
};

class PanelPaintTest : public ::testing::Test {
protected:
    // The panel is 60 by 40 at the form's origin, which is why pixel positions below run up to 59
    // and 39.
    PanelPaintTest() : form_("PanelPaintTestForm"), panel_(&form_) {
        form_.SetClientSize(300, 200);
        panel_.SetBounds(0, 0, 60, 40);
    }
    toolkit::Form form_;
    TDecorativePanel panel_;
};

TEST_F(PanelPaintTest, EtchedEdgesAndBorderBand) {
    panel_.SetBorderWidth(2);
    panel_.SetColor(kHeaderColor);
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF band = RGB(150, 140, 120);
    // If the two system colours matched, the edge checks could not tell which side is which.
    ASSERT_NE(shadow, highlight);

    // Only the non-client frame is printed; the client area keeps the marker colour.
    Snapshot frame(panel_.Handle(), PRF_NONCLIENT);
    // With border width 2 the band covers x from 2 to 5 and the client area starts at 6; on the
    // right, 59 is the outer column and 58 the inner one.
    struct Pixel {
        int x, y;
        COLORREF colour;
    } expected[] = {
        {0, 20, shadow},     {1, 20, highlight},  // left: shadow outside highlight
        {30, 0, shadow},     {30, 1, highlight},  // top
        {59, 20, highlight}, {58, 20, shadow},    // right: highlight outside shadow
        {30, 39, highlight}, {30, 38, shadow},    // bottom
        {2, 20, band},       {5, 20, band},       // the band, twice the border width
        {30, 2, band},       {57, 37, band},
        {6, 20, kUntouched}, {30, 20, kUntouched},  // the client area is not the frame's
    };
    for (const Pixel& pixel : expected)
        EXPECT_EQ(pixel.colour, frame.At(pixel.x, pixel.y)) << pixel.x << "," << pixel.y;

    // Printing the client with its background erased fills it with the same colour as the band,
    // while the edge stays the shadow colour.
    Snapshot whole(panel_.Handle(), PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
    EXPECT_EQ(band, whole.At(6, 6));
    EXPECT_EQ(band, whole.At(30, 20));
    EXPECT_EQ(shadow, whole.At(0, 20));
}

TEST_F(PanelPaintTest, FlatEdgesWithoutCtl3D) {
    panel_.SetCtl3D(false);
    Snapshot frame(panel_.Handle(), PRF_NONCLIENT);
    // Without Ctl3D the outer columns match and so do the inner ones, unlike the etched frame,
    // where shadow and highlight swap sides.
    EXPECT_EQ(frame.At(0, 20), frame.At(59, 20));
    EXPECT_EQ(frame.At(1, 20), frame.At(58, 20));
    EXPECT_EQ(frame.At(30, 0), frame.At(30, 39));
}

TEST_F(PanelPaintTest, NoColourLeavesTheBackgroundUnpainted) {
    panel_.SetEdgeBorders(0);
    panel_.SetColor(toolkit::clNone);
    Snapshot shot(panel_.Handle(), PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
    // With no edges and clNone, neither the frame nor the background is painted: the corner and
    // the centre both keep the marker.
    EXPECT_EQ(kUntouched, shot.At(0, 0));
    EXPECT_EQ(kUntouched, shot.At(30, 20));
}

// A bitmap of one colour, with its left `painted` columns in it and black elsewhere.
toolkit::UniqueGdiObject SolidBitmap(int width, int height, COLORREF colour, int painted = -1) {
    HDC screen = ::GetDC(nullptr);
    // Made compatible with the screen, since a bitmap made compatible with a fresh memory device
    // context would be monochrome.
    toolkit::UniqueGdiObject bitmap(::CreateCompatibleBitmap(screen, width, height));
    ::ReleaseDC(nullptr, screen);
    toolkit::UniqueMemoryDc dc(::CreateCompatibleDC(nullptr));
    HGDIOBJ previous = ::SelectObject(dc.get(), bitmap.get());
    RECT all{0, 0, width, height};
    ::FillRect(dc.get(), &all, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    // A negative painted count fills the whole width; for a 16-wide bitmap with painted 8, columns
    // 0 to 7 get the colour.
    RECT part{0, 0, painted < 0 ? width : painted, height};
    toolkit::UniqueGdiObject brush(::CreateSolidBrush(colour));
    ::FillRect(dc.get(), &part, static_cast<HBRUSH>(brush.get()));
    ::SelectObject(dc.get(), previous);
    return bitmap;
}

TEST_F(PanelPaintTest, BitmapWallpaperTiledWithoutTheColourFill) {
    panel_.SetEdgeBorders(0);
    // This green never shows below: the bitmap wallpaper replaces the colour fill.
    panel_.SetColor(RGB(0, 255, 0));
    toolkit::Picture picture;
    picture.SetBitmap(SolidBitmap(16, 16, RGB(255, 0, 0)));
    panel_.SetWallpaper(picture);
    // The panel keeps a copy: changing the original does not reach it.
    picture.SetBitmap(SolidBitmap(4, 4, RGB(0, 0, 255)));
    EXPECT_EQ(16, panel_.Wallpaper().Width());
    Snapshot shot(panel_.Handle(), PRF_CLIENT | PRF_ERASEBKGND);
    // With 16-pixel tiles, (17,3), (47,33) and (59,39) lie in the second, third and fourth tile
    // columns, and all of them show the wallpaper's red.
    for (POINT point : {POINT{0, 0}, POINT{17, 3}, POINT{59, 39}, POINT{47, 33}})
        EXPECT_EQ(RGB(255, 0, 0), shot.At(point.x, point.y)) << point.x << "," << point.y;
}

// An 8-bit device-independent bitmap whose colour table holds the given colours,
// its pixels all of the last one.
toolkit::UniqueGdiObject PalettedBitmap(int width, int height, const std::vector<RGBQUAD>& colours) {
    std::vector<BYTE> buffer(sizeof(BITMAPINFOHEADER) + colours.size() * sizeof(RGBQUAD));
    auto* info = reinterpret_cast<BITMAPINFO*>(buffer.data());
    // A positive height makes the rows bottom-up, which does not matter here since every pixel is
    // the same.
    info->bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 8, BI_RGB};
    info->bmiHeader.biClrUsed = static_cast<DWORD>(colours.size());
    std::copy(colours.begin(), colours.end(), info->bmiColors);
    void* bits = nullptr;
    toolkit::UniqueGdiObject bitmap(::CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bits, nullptr, 0));
    // Each 8-bit row is padded to a multiple of four bytes (width 8 stays 8, width 5 becomes 8);
    // every pixel gets the index of the last colour.
    std::fill_n(static_cast<BYTE*>(bits), ((width + 3) & ~3) * height, static_cast<BYTE>(colours.size() - 1));
    return bitmap;
}

TEST_F(PanelPaintTest, PaletteIsTheWallpapersColourTable) {
    EXPECT_EQ(nullptr, panel_.Palette()) << "no wallpaper: the palette of a plain control";
    panel_.SetEdgeBorders(0);
    toolkit::Picture picture;
    // RGBQUAD holds blue, green, red in that order, so {30, 20, 10} is red 10, green 20, blue 30,
    // which is why RGB(10, 20, 30) is expected below.
    picture.SetBitmap(PalettedBitmap(8, 8, {{30, 20, 10, 0}, {50, 100, 200, 0}}));
    panel_.SetWallpaper(picture);
    // Clearing the original shows the palette comes from the panel's copy.
    picture.SetBitmap(toolkit::UniqueGdiObject());
    HPALETTE palette = panel_.Palette();
    ASSERT_NE(nullptr, palette) << "the panel's copy keeps the colours";
    // The table may be padded to the 256 entries of its bit depth.
    PALETTEENTRY entries[2] = {};
    ASSERT_EQ(2u, ::GetPaletteEntries(palette, 0, 2, entries));
    EXPECT_EQ(RGB(10, 20, 30), RGB(entries[0].peRed, entries[0].peGreen, entries[0].peBlue));
    EXPECT_EQ(RGB(200, 100, 50), RGB(entries[1].peRed, entries[1].peGreen, entries[1].peBlue));
    Snapshot shot(panel_.Handle(), PRF_CLIENT | PRF_ERASEBKGND);
    // Every pixel holds index 1, so the painted colour is the second table entry.
    EXPECT_EQ(RGB(200, 100, 50), shot.At(20, 20));
    // The caller's device context gets its own palette back.
    toolkit::UniqueMemoryDc dc(::CreateCompatibleDC(nullptr));
    // The palette a fresh device context starts with; erasing the background must put it back.
    HGDIOBJ callersPalette = ::GetCurrentObject(dc.get(), OBJ_PAL);
    ::SendMessageW(panel_.Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.get()), 0);
    EXPECT_EQ(callersPalette, ::GetCurrentObject(dc.get(), OBJ_PAL));

    // A graphic without a colour table has no palette, nor has an empty picture.
    picture.SetBitmap(SolidBitmap(8, 8, RGB(255, 0, 0)));
    panel_.SetWallpaper(picture);
    EXPECT_EQ(nullptr, panel_.Palette());
    picture.SetBitmap(toolkit::UniqueGdiObject());
    panel_.SetWallpaper(picture);
    EXPECT_EQ(nullptr, panel_.Palette());
}

TEST_F(PanelPaintTest, IconWallpaperOverTheColour) {
    panel_.SetEdgeBorders(0);
    panel_.SetColor(RGB(0, 255, 0));
    // Opaque red on the left half, transparent (mask set, image black) on the right half.
    toolkit::UniqueGdiObject colour = SolidBitmap(16, 16, RGB(255, 0, 0), 8);
    const WORD maskRows[16] = {0xFF00, 0xFF00, 0xFF00, 0xFF00, 0xFF00, 0xFF00, 0xFF00, 0xFF00,
                               0xFF00, 0xFF00, 0xFF00, 0xFF00, 0xFF00, 0xFF00, 0xFF00, 0xFF00};
    toolkit::UniqueGdiObject mask(::CreateBitmap(16, 16, 1, 1, maskRows));
    ICONINFO info{TRUE, 0, 0, static_cast<HBITMAP>(mask.get()), static_cast<HBITMAP>(colour.get())};
    toolkit::UniqueIcon icon(::CreateIconIndirect(&info));
    ASSERT_TRUE(icon);
    toolkit::Picture picture;
    picture.SetIcon(std::move(icon));
    EXPECT_EQ(16, picture.Width());
    panel_.SetWallpaper(picture);
    Snapshot shot(panel_.Handle(), PRF_CLIENT | PRF_ERASEBKGND);
    // Icon tiles repeat every 16 pixels: x = 50 is 2 into the fourth tile, the opaque red half,
    // and x = 59 is 11 into it, the transparent half where the green fill shows.
    EXPECT_EQ(RGB(255, 0, 0), shot.At(2, 2));
    EXPECT_EQ(RGB(0, 255, 0), shot.At(12, 2));
    EXPECT_EQ(RGB(255, 0, 0), shot.At(50, 35));  // fourth column, third row
    EXPECT_EQ(RGB(0, 255, 0), shot.At(59, 39));
}

TEST_F(PanelPaintTest, OnPaintRunsWithTheCanvasPrepared) {
    panel_.SetEdgeBorders(0);
    panel_.SetColor(RGB(0, 0, 255));
    int paints = 0;
    panel_.OnPaint = [&](TDecorativePanel& sender) {
        ++paints;
        EXPECT_EQ(&panel_, &sender);
        // The canvas brush is the panel's colour: a rectangle drawn with it shows it.
        HDC dc = sender.Canvas().Handle();
        ASSERT_NE(nullptr, dc);
        // The canvas also carries the panel's font.
        EXPECT_EQ(sender.Font(), ::GetCurrentObject(dc, OBJ_FONT));
        ::PatBlt(dc, 10, 10, 5, 5, PATCOPY);
    };
    // Without PRF_ERASEBKGND nothing fills the background, so only the PatBlt square is painted
    // and (30,30) keeps the marker.
    Snapshot shot(panel_.Handle(), PRF_CLIENT);
    EXPECT_EQ(1, paints);
    EXPECT_EQ(RGB(0, 0, 255), shot.At(12, 12));
    EXPECT_EQ(kUntouched, shot.At(30, 30));
    // After painting, the canvas no longer has a device context.
    EXPECT_EQ(nullptr, panel_.Canvas().Handle());
}

}  // namespace
