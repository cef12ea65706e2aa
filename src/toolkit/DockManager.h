// What docking needs from the toolkit: the state of a control being dragged for
// docking, and the arranger of a dock site.
#pragma once

#include "toolkit/Control.h"

namespace toolkit {

// A control being dragged for docking, in screen coordinates.
struct DragDockObject {
    Control* control = nullptr;        // the control being dragged
    Control* target = nullptr;         // the control under the drag position, if any
    Control* dropOnControl = nullptr;  // the docked control it would be dropped on, if any
    POINT dragPos{0, 0};
    Align dropAlign = Align::None;
    RECT dockRect{0, 0, 0, 0};  // where the dragged control would go: the answer
};

// Arranges the controls docked on one site.
class DockManager {
public:
    virtual ~DockManager() = default;
    // Moves dockRect (screen coordinates) to where control would be docked
    // against dropOn (null: the site itself) with the given alignment.
    virtual void PositionDockRect(Control* control, Control* dropOn, Align align, RECT& dockRect) = 0;
};

}  // namespace toolkit
