/*
 * Ensures the window class and creates a hidden popup tool window whose procedure hands each
 * WM_DDE_INITIATE to the stored handler. The object's pointer is kept in the window's user data,
 * so the object must outlive the window.
 */
#include "browser/DdeListenerWindow.h"

#include "toolkit/WindowClass.h"

#include <dde.h>

#include "toolkit/Application.h"
#include "toolkit/Error.h"

namespace browser {

namespace {
constexpr char kClassName[] = "TEmbeddedWBDdeListener";
}

DdeListenerWindow::DdeListenerWindow(InitiateHandler onInitiate) : onInitiate_(std::move(onInitiate)) {
    WNDCLASSEXA windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.lpszClassName = kClassName;
    toolkit::EnsureWindowClass(windowClass);
    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    window_.reset(
        ::CreateWindowExA(WS_EX_TOOLWINDOW, kClassName, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr));
    if (!window_) throw toolkit::Error(toolkit::SystemErrorText(::GetLastError()));
    ::SetWindowLongPtrA(window_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

LRESULT CALLBACK DdeListenerWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // This is null for messages sent during creation, before the user data is set, and those
    // messages go to the default procedure.
    auto* self = reinterpret_cast<DdeListenerWindow*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (message == WM_DDE_INITIATE && self && self->onInitiate_) {
        try {
            // The application atom is lParam's low word and the topic atom its high word; an
            // initiation the handler takes up returns 0.
            if (self->onInitiate_(reinterpret_cast<HWND>(wParam), LOWORD(lParam), HIWORD(lParam))) return 0;
        } catch (const std::exception& error) {
            // An exception must not cross the window procedure into the system, so it is reported
            // and the initiation is treated as handled.
            toolkit::Application::Instance().HandleException(error);
            return 0;
        }
    }
    return ::DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace browser
