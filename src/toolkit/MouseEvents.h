// The mouse events of a windowed control that takes the mouse itself: button
// down, move and up, click and double click, with the mouse captured while a
// button is held on it.
#pragma once

#include "toolkit/Control.h"

#include <functional>

namespace toolkit {

enum class MouseButton { Left, Right, Middle };

// Added to the key state (MK_ flags) of the button-down event of a double click.
constexpr UINT kDoubleClick = 0x8000;

class MouseEvents {
public:
    // keys: the MK_ flags of the message; x and y in client coordinates.
    using ButtonEvent = std::function<void(Control& sender, MouseButton button, UINT keys, int x, int y)>;

    // A left button pressed and released over the control.
    std::function<void(Control& sender)> OnClick;
    std::function<void(Control& sender)> OnDblClick;
    ButtonEvent OnMouseDown;
    std::function<void(Control& sender, UINT keys, int x, int y)> OnMouseMove;
    ButtonEvent OnMouseUp;

protected:
    // For the control's message handler: takes the mouse messages, leaves the others.
    void HandleMouseMessage(Control& control, UINT message, WPARAM wParam, LPARAM lParam);

private:
    void ButtonDown(Control& control, MouseButton button, WPARAM keys, LPARAM point, bool doubleClick);
    void ButtonUp(Control& control, MouseButton button, WPARAM keys, LPARAM point);

    // The left button went down here and the mouse has stayed captured since.
    bool clicked_ = false;
};

}  // namespace toolkit
