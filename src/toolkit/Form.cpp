#include "toolkit/Form.h"

#include "toolkit/Application.h"
#include "toolkit/Dpi.h"
#include "toolkit/ScopedValue.h"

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

Form::Form(std::string className, HICON icon) : Control(nullptr), className_(std::move(className)), icon_(icon) {
    SetVisible(false);
}

void Form::GetCreateParams(CreateParams& params) {
    Control::GetCreateParams(params);
    params.className = className_;
    params.style = kStyle;
    params.exStyle = kExStyle;
    params.icon = icon_;
}

void Form::SetClientSize(int width, int height) {
    clientWidth_ = width;
    clientHeight_ = height;
    PlaceCentred();
}

SIZE Form::FrameSize() {
    if (frame_) return *frame_;
    RECT frame{0, 0, 0, 0};
    AddWindowFrame(frame, kStyle, kExStyle, Dpi());
    return SIZE{frame.right - frame.left, frame.bottom - frame.top};
}

SIZE Form::LaidOutSize() {
    SIZE frame = FrameSize();
    return SIZE{Scaled(clientWidth_) + frame.cx, Scaled(clientHeight_) + frame.cy};
}

void Form::PlaceCentred() {
    SIZE outer = LaidOutSize();
    SetPixelBounds((::GetSystemMetrics(SM_CXSCREEN) - outer.cx) / 2, (::GetSystemMetrics(SM_CYSCREEN) - outer.cy) / 2,
                   outer.cx, outer.cy);
}

void Form::DpiChanged() {
    if (suggestedBounds_) {
        const RECT& bounds = *suggestedBounds_;
        SetPixelBounds(bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top);
    } else if (clientWidth_ > 0 && clientHeight_ > 0) {
        PlaceCentred();
    }
}

void Form::Close() {
    if (HandleAllocated()) ::SendMessageA(Handle(), WM_CLOSE, 0, 0);
}

LRESULT Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DPICHANGED) {
        // Moved to a monitor of another scale: the size Windows suggests, and the layout for it.
        ScopedValue<std::optional<RECT>> suggested(suggestedBounds_, *reinterpret_cast<const RECT*>(lParam));
        ChangeDpi(HIWORD(wParam));
        return 0;
    }
    // Asked by the sizing frame, and by the system for every size given to the window.
    if (message == WM_GETMINMAXINFO && clientWidth_ > 0) {
        SIZE least = LaidOutSize();
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = POINT{least.cx, least.cy};
        return 0;
    }
    if (message == WM_SIZE && wParam == SIZE_RESTORED) {
        RECT window;
        ::GetWindowRect(Handle(), &window);
        RECT client = ClientRectInWindow(Handle());
        frame_ = SIZE{(window.right - window.left) - (client.right - client.left),
                      (window.bottom - window.top) - (client.bottom - client.top)};
    }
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
