// Colour values as stored in a window layout: 0x00BBGGRR for a fixed colour,
// 0xFF000000 plus an index for a system colour, clNone for no colour at all.
#pragma once

#include <windows.h>

#include <cstdint>

namespace toolkit {

using TColor = std::uint32_t;

constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clBtnFace = 0xFF000000 | COLOR_BTNFACE;

// The RGB value to draw with; system colours are looked up now. Not for clNone,
// which callers check first because it means "draw nothing".
COLORREF ColorToRGB(TColor color);

}  // namespace toolkit
