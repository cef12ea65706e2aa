#include "toolkit/Form.h"

#include "toolkit/Application.h"

namespace toolkit {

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
    return Control::HandleMessage(message, wParam, lParam);
}

}  // namespace toolkit
