/*
 * Helpers the host applies to a standard dialog once it takes the activation. The caption helpers
 * drop the first "Microsoft " and put the application title in place of "Internet Explorer", and
 * add the program's small icon. AutomatePageSetup fills the page-setup dialog's orientation,
 * header, footer and four margins, then presses a button to close it. Margins are converted to the
 * user's unit first.
 */
#include "browser/DialogAutomation.h"

#include <shellapi.h>

#include <cstdio>
#include <iterator>

#include "toolkit/Handles.h"
#include "toolkit/ModulePath.h"
#include "toolkit/Text.h"

namespace browser {

namespace {
// Control identifiers of the page-setup dialog.
constexpr int kPortrait = 1056;
constexpr int kLandscape = 1057;
constexpr int kHeader = 8147;
constexpr int kFooter = 8149;
constexpr int kMarginLeft = 1155;  // then top, right and bottom

// The program's own small icon, loaded once and kept for the dialogs that show it.
HICON ApplicationSmallIcon() {
    // Built on the first call and kept until static destruction. When ExtractIconExW finds no
    // icon, small stays null, and WM_SETICON is then sent a null icon.
    static toolkit::UniqueIcon icon = [] {
        HICON small = nullptr;
        ::ExtractIconExW(toolkit::WideText(toolkit::ModulePath()).c_str(), 0, nullptr, &small, 1);
        return toolkit::UniqueIcon(small);
    }();
    return icon.get();
}

void ReplaceFirst(std::string& text, const std::string& what, const std::string& with) {
    size_t at = text.find(what);
    if (at != std::string::npos) text.replace(at, what.size(), with);
}

void SetNumber(HWND dialog, int control, double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    ::SetDlgItemTextA(dialog, control, text);
}
}  // namespace

bool IsStandardDialog(HWND window) {
    char className[80] = {};
    ::GetClassNameA(window, className, sizeof className);
    return std::string(className) == "#32770";
}

std::string ReplacedCaption(std::string caption, const std::string& title) {
    // Example: "Microsoft Internet Explorer" becomes "Internet Explorer", then the title alone. A
    // caption with neither part is returned unchanged.
    ReplaceFirst(caption, "Microsoft ", "");
    ReplaceFirst(caption, "Internet Explorer", title);
    return caption;
}

void ReplaceDialogCaption(HWND dialog, const std::string& title) {
    ::SendMessageA(dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(ApplicationSmallIcon()));
    wchar_t caption[256] = {};
    ::GetWindowTextW(dialog, caption, static_cast<int>(std::size(caption)));
    ::SetWindowTextW(dialog, toolkit::WideText(ReplacedCaption(toolkit::NarrowText(caption), title)).c_str());
}

double DialogMargin(double margin, bool storedInInches, bool localeUsesInches) {
    if (storedInInches == localeUsesInches) return margin;
    // Example: 1 inch stored, locale in millimetres, gives 25.4. 20 mm stored, locale in inches,
    // gives 20 / 25.4, which SetNumber's "%g" writes as "0.787402".
    return storedInInches ? margin * 25.4 : margin / 25.4;
}

void AutomatePageSetup(HWND dialog, const TPrintOptions& options, bool localeUsesInches, bool hidden) {
    if (hidden) {
        RECT bounds{};
        ::GetWindowRect(dialog, &bounds);
        ::SetWindowPos(dialog, nullptr, -(bounds.right - bounds.left) - 100, -(bounds.bottom - bounds.top) - 100, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    int orientation = options.Orientation == TPrintOrientationOption::poPortrait ? kPortrait : kLandscape;
    ::SendMessageA(::GetDlgItem(dialog, orientation), BM_CLICK, 0, 0);
    ::SetDlgItemTextW(dialog, kHeader, toolkit::WideText(options.Header).c_str());
    ::SetDlgItemTextW(dialog, kFooter, toolkit::WideText(options.Footer).c_str());
    const double margins[] = {options.Margins.Left, options.Margins.Top, options.Margins.Right, options.Margins.Bottom};
    // The margin edit controls are taken to be four consecutive identifiers in the order left,
    // top, right, bottom.
    for (int i = 0; i < 4; ++i)
        SetNumber(dialog, kMarginLeft + i, DialogMargin(margins[i], options.MarginsInInches, localeUsesInches));
    DWORD version = ::GetVersion();
    // True when the high bit of GetVersion's result is clear and its low byte, the major version,
    // is at least 5.
    bool nt5OrLater = !(version & 0x80000000) && LOBYTE(LOWORD(version)) >= 5;
    if (nt5OrLater) {
        ::PostMessageA(::FindWindowExA(dialog, nullptr, "Button", nullptr), BM_CLICK, 0, 0);
    } else {
        ::SendMessageA(::GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    }
}

}  // namespace browser
