/*
 * A push button built on the system BUTTON class as a flat tab stop, which raises OnClick when its
 * click notification comes back to it.
 */
#include "toolkit/Button.h"

namespace toolkit {

Button::Button(Control* parent) : Control(parent) {}

void Button::GetCreateParams(CreateParams& params) {
    Control::GetCreateParams(params);
    params.className = "BUTTON";
    params.systemClass = true;
    params.style |= WS_TABSTOP | BS_PUSHBUTTON | BS_FLAT;
}

LRESULT Button::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // The click arrives as CN_BASE + WM_COMMAND with BN_CLICKED in the high word; it is answered
    // with 0, and anything else goes to Control.
    if (message == CN_BASE + WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        if (OnClick) OnClick();
        return 0;
    }
    return Control::HandleMessage(message, wParam, lParam);
}

}  // namespace toolkit
