#include "browser/OwnerHook.h"

#include <commctrl.h>

#include "toolkit/Application.h"
#include "toolkit/Error.h"

namespace browser {

OwnerHook::OwnerHook(HWND owner, DeactivationHandler onDeactivated)
    : owner_(owner), onDeactivated_(std::move(onDeactivated)) {
    if (!::SetWindowSubclass(owner_, SubclassProc, Id(), reinterpret_cast<DWORD_PTR>(this)))
        throw toolkit::Error(toolkit::SystemErrorText(::GetLastError()));
}

OwnerHook::~OwnerHook() {
    if (::IsWindow(owner_)) ::RemoveWindowSubclass(owner_, SubclassProc, Id());
}

LRESULT CALLBACK OwnerHook::SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                         DWORD_PTR data) {
    auto* self = reinterpret_cast<OwnerHook*>(data);
    if (message == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE) {
        try {
            self->onDeactivated_(reinterpret_cast<HWND>(lParam));
        } catch (const std::exception& error) {
            toolkit::Application::Instance().HandleException(error);
        }
    }
    return ::DefSubclassProc(hwnd, message, wParam, lParam);
}

}  // namespace browser
