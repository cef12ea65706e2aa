#include "browser/DdeListenerWindow.h"

#include "toolkit/Error.h"

namespace browser {

namespace {
constexpr char kClassName[] = "TEmbeddedWBDdeListener";
}

DdeListenerWindow::DdeListenerWindow() {
    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    WNDCLASSEXA existing{sizeof existing};
    if (!::GetClassInfoExA(instance, kClassName, &existing)) {
        WNDCLASSEXA windowClass{sizeof windowClass};
        windowClass.lpfnWndProc = ::DefWindowProcA;
        windowClass.hInstance = instance;
        windowClass.lpszClassName = kClassName;
        if (!::RegisterClassExA(&windowClass)) throw toolkit::Error(toolkit::SystemErrorText(::GetLastError()));
    }
    window_.reset(
        ::CreateWindowExA(WS_EX_TOOLWINDOW, kClassName, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr));
    if (!window_) throw toolkit::Error(toolkit::SystemErrorText(::GetLastError()));
}

}  // namespace browser
