/*
 * Registers one of the program's window classes for this module unless that name is registered
 * there already, raising an Error with the system's text on failure.
 */
#include "toolkit/WindowClass.h"

#include "toolkit/Error.h"

namespace toolkit {

void EnsureWindowClass(WNDCLASSEXA windowClass) {
    windowClass.cbSize = sizeof windowClass;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    WNDCLASSEXA existing{sizeof existing};
    if (::GetClassInfoExA(windowClass.hInstance, windowClass.lpszClassName, &existing)) return;
    if (!::RegisterClassExA(&windowClass)) throw Error(SystemErrorText(::GetLastError()));
}

}  // namespace toolkit
