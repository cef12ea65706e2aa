#include "controls/CustomizedStatusBar.h"

#include <commctrl.h>

namespace controls {

TCustomizedStatusBar::TCustomizedStatusBar(toolkit::Control* parent) : Control(parent) {
    SetPixelBounds(0, 0, parent ? parent->Width() : 0, Scaled(kHeight));
    SetAlign(toolkit::Align::Bottom);
}

void TCustomizedStatusBar::SetSizeGrip(bool sizeGrip) {
    if (sizeGrip_ == sizeGrip) return;
    sizeGrip_ = sizeGrip;
    RecreateWnd();
}

void TCustomizedStatusBar::GetCreateParams(CreateParams& params) {
    Control::GetCreateParams(params);
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&classes);
    params.className = STATUSCLASSNAMEA;
    params.systemClass = true;
    // The toolkit's alignment places the bar (inside the panel's margins), not the
    // control itself; so it neither moves itself along its parent nor picks its height.
    params.style |= CCS_NOPARENTALIGN | CCS_NORESIZE | (sizeGrip_ ? SBARS_SIZEGRIP : CCS_TOP);
}

void TCustomizedStatusBar::CreateWnd() {
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof metrics;
    if (!systemFont_ && ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        systemFont_.reset(::CreateFontIndirectA(&metrics.lfStatusFont));
    if (systemFont_) ::SendMessageA(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(systemFont_.get()), FALSE);
}

}  // namespace controls
