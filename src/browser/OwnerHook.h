// Watches the host's owner window for the activation moving to another window
// (WM_ACTIVATE, WA_INACTIVE) and hands that window on; every message then goes
// to the owner's previous handler. Installed as a window subclass, so hooks of
// several hosts on one owner stack and come off in any order; removed with the
// object while the owner's window still exists.
#pragma once

#include <windows.h>

#include <functional>

namespace browser {

class OwnerHook {
public:
    using DeactivationHandler = std::function<void(HWND activated)>;

    OwnerHook(HWND owner, DeactivationHandler onDeactivated);
    ~OwnerHook();
    OwnerHook(const OwnerHook&) = delete;
    OwnerHook& operator=(const OwnerHook&) = delete;

private:
    // Each hook is its own subclass of the owner.
    UINT_PTR Id() const { return reinterpret_cast<UINT_PTR>(this); }
    static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR data);

    HWND owner_;
    DeactivationHandler onDeactivated_;
};

}  // namespace browser
