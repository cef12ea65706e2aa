/*
 * Turns a colour stored in a layout into the RGB value to draw with, reading system colours at
 * call time.
 */
#include "toolkit/Colors.h"

namespace toolkit {

COLORREF ColorToRGB(TColor color) {
    if (color & 0xFF000000) return ::GetSysColor(static_cast<int>(color & 0xFF));
    return color & 0x00FFFFFF;
}

}  // namespace toolkit
