/*
 * Turns a control's raw mouse messages into the events of MouseEvents. Each button press captures
 * the mouse and the release lets it go once no button is held. A left press followed by a left
 * release inside the client area, with capture kept in between, fires OnClick just before
 * OnMouseUp. Losing capture to another window cancels a pending click.
 */
#include "toolkit/MouseEvents.h"

#include <windowsx.h>

namespace toolkit {

void MouseEvents::HandleMouseMessage(Control& control, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN: return ButtonDown(control, MouseButton::Left, wParam, lParam, false);
    case WM_LBUTTONDBLCLK: return ButtonDown(control, MouseButton::Left, wParam, lParam, true);
    case WM_RBUTTONDOWN: return ButtonDown(control, MouseButton::Right, wParam, lParam, false);
    case WM_RBUTTONDBLCLK: return ButtonDown(control, MouseButton::Right, wParam, lParam, true);
    case WM_MBUTTONDOWN: return ButtonDown(control, MouseButton::Middle, wParam, lParam, false);
    case WM_MBUTTONDBLCLK: return ButtonDown(control, MouseButton::Middle, wParam, lParam, true);
    case WM_LBUTTONUP: return ButtonUp(control, MouseButton::Left, wParam, lParam);
    case WM_RBUTTONUP: return ButtonUp(control, MouseButton::Right, wParam, lParam);
    case WM_MBUTTONUP: return ButtonUp(control, MouseButton::Middle, wParam, lParam);
    case WM_MOUSEMOVE:
        if (OnMouseMove) OnMouseMove(control, static_cast<UINT>(wParam), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return;
    case WM_CAPTURECHANGED:
        // Someone else took the mouse: the press that began here is no click.
        if (reinterpret_cast<HWND>(lParam) != control.Handle()) clicked_ = false;
        return;
    default:
        return;
    }
}

void MouseEvents::ButtonDown(Control& control, MouseButton button, WPARAM keys, LPARAM point, bool doubleClick) {
    ::SetCapture(control.Handle());
    if (button == MouseButton::Left) {
        // A double click's second press does not start a click: down sets clicked_, up fires
        // OnClick, the double-click press clears clicked_, so its release fires none and one
        // double click gives one OnClick.
        clicked_ = !doubleClick;
        if (doubleClick && OnDblClick) OnDblClick(control);
    }
    // Example: a double click with Shift held gives MK_LBUTTON | MK_SHIFT | kDoubleClick, so
    // handlers tell the two presses apart by that bit.
    UINT state = static_cast<UINT>(keys) | (doubleClick ? kDoubleClick : 0);
    if (OnMouseDown) OnMouseDown(control, button, state, GET_X_LPARAM(point), GET_Y_LPARAM(point));
}

void MouseEvents::ButtonUp(Control& control, MouseButton button, WPARAM keys, LPARAM point) {
    POINT at{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
    RECT client = control.ClientRect();
    // The release point is in client coordinates and, with the mouse captured, may lie outside the
    // control; checking it against the client rectangle cancels a click released elsewhere.
    bool click = button == MouseButton::Left && clicked_ && ::PtInRect(&client, at);
    // Any left release ends the pending click, inside the control or out.
    if (button == MouseButton::Left) clicked_ = false;
    // Held while any button is down on the control.
    if (!(keys & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) && ::GetCapture() == control.Handle()) ::ReleaseCapture();
    // OnClick runs before OnMouseUp for the same release.
    if (click && OnClick) OnClick(control);
    if (OnMouseUp) OnMouseUp(control, button, static_cast<UINT>(keys), at.x, at.y);
}

}  // namespace toolkit
