#include "toolkit/Form.h"

#include "toolkit/Application.h"

namespace toolkit {

namespace {

BOOL CALLBACK TakeFirstTabStop(HWND child, LPARAM context) {
    if ((::GetWindowLongA(child, GWL_STYLE) & WS_TABSTOP) == 0 || !::IsWindowVisible(child) ||
        !::IsWindowEnabled(child))
        return TRUE;
    *reinterpret_cast<HWND*>(context) = child;
    return FALSE;
}

// The first visible, enabled descendant that takes the keyboard, in creation order.
HWND FirstTabStop(HWND form) {
    HWND found = nullptr;
    ::EnumChildWindows(form, TakeFirstTabStop, reinterpret_cast<LPARAM>(&found));
    return found;
}

bool CanTakeFocus(HWND form, HWND control) {
    return control && ::IsChild(form, control) && ::IsWindowVisible(control) && ::IsWindowEnabled(control);
}

}  // namespace

Form::Form(std::string className) : Control(nullptr), className_(std::move(className)) { SetVisible(false); }

void Form::GetCreateParams(CreateParams& params) {
    Control::GetCreateParams(params);
    params.className = className_;
    params.style = kStyle;
    params.exStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
}

void Form::SetClientSize(int width, int height) {
    RECT frame{0, 0, width, height};
    ::AdjustWindowRectEx(&frame, kStyle, FALSE, WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT);
    int outerWidth = frame.right - frame.left;
    int outerHeight = frame.bottom - frame.top;
    SetBounds((::GetSystemMetrics(SM_CXSCREEN) - outerWidth) / 2, (::GetSystemMetrics(SM_CYSCREEN) - outerHeight) / 2,
              outerWidth, outerHeight);
}

void Form::Close() {
    if (HandleAllocated()) ::SendMessageA(Handle(), WM_CLOSE, 0, 0);
}

LRESULT Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY && Handle() == Application::Instance().MainWindow()) ::PostQuitMessage(0);
    // An activated form hands the keyboard back to the control that had it when the
    // form was left (a message box closed), else to its first control that takes it,
    // unless one of its own has it.
    if (message == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE && ::IsChild(Handle(), ::GetFocus()))
        lastFocus_ = ::GetFocus();
    if (message == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE && !::IsChild(Handle(), ::GetFocus())) {
        LRESULT result = Control::HandleMessage(message, wParam, lParam);
        HWND target = CanTakeFocus(Handle(), lastFocus_) ? lastFocus_ : FirstTabStop(Handle());
        if (target) ::SetFocus(target);
        return result;
    }
    return Control::HandleMessage(message, wParam, lParam);
}

}  // namespace toolkit
