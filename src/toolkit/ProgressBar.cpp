/*
 * Wraps the system progress control. Range and position are kept in fields and sent to the control
 * whenever they change, and again each time the window is created.
 */
#include "toolkit/ProgressBar.h"

#include <commctrl.h>

namespace toolkit {

ProgressBar::ProgressBar(Control* parent) : Control(parent) {}

void ProgressBar::GetCreateParams(CreateParams& params) {
    Control::GetCreateParams(params);
    params.className = PROGRESS_CLASSA;
    params.systemClass = true;
}

void ProgressBar::CreateWnd() {
    ::SendMessageA(Handle(), PBM_SETRANGE32, minimum_, maximum_);
    ::SendMessageA(Handle(), PBM_SETPOS, position_, 0);
}

void ProgressBar::SetRange(int minimum, int maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
    ::SendMessageA(Handle(), PBM_SETRANGE32, minimum, maximum);
}

void ProgressBar::SetPosition(int position) {
    // position_ keeps the raw value: with a range of 0 to 100, SetPosition(150) stores 150 and the
    // control shows 100. A rebuilt window is sent 150 again.
    position_ = position;
    ::SendMessageA(Handle(), PBM_SETPOS, position, 0);
}

// As the control holds it: kept within the range.
int ProgressBar::Position() { return static_cast<int>(::SendMessageA(Handle(), PBM_GETPOS, 0, 0)); }

}  // namespace toolkit
