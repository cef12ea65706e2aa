#include "toolkit/ProgressBar.h"

#include <commctrl.h>

namespace toolkit {

ProgressBar::ProgressBar(Control* parent) : Control(parent) {}

void ProgressBar::GetCreateParams(CreateParams& params) {
    Control::GetCreateParams(params);
    params.className = PROGRESS_CLASSA;
    params.systemClass = true;
}

void ProgressBar::SetRange(int minimum, int maximum) { ::SendMessageA(Handle(), PBM_SETRANGE32, minimum, maximum); }

void ProgressBar::SetPosition(int position) { ::SendMessageA(Handle(), PBM_SETPOS, position, 0); }

int ProgressBar::Position() { return static_cast<int>(::SendMessageA(Handle(), PBM_GETPOS, 0, 0)); }

}  // namespace toolkit
