// The host's hidden top-level window for the shell's DDE conversations. Until
// the host's DDE server answers on it, every initiation goes to the default
// window procedure, which starts no conversation.
#pragma once

#include "toolkit/Handles.h"

namespace browser {

class DdeListenerWindow {
public:
    DdeListenerWindow();
    HWND Handle() const { return window_.get(); }

private:
    toolkit::UniqueWindow window_;
};

}  // namespace browser
