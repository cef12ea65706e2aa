// The host's hidden top-level window for the shell's DDE conversations. A
// broadcast initiation goes to onInitiate; when that does not take it up, the
// default window procedure gets it, which starts no conversation.
#pragma once

#include <functional>

#include "toolkit/Handles.h"

namespace browser {

class DdeListenerWindow {
public:
    // onInitiate receives the initiating window and the (application, topic)
    // atoms, and answers whether it took the initiation up.
    using InitiateHandler = std::function<bool(HWND client, ATOM application, ATOM topic)>;

    explicit DdeListenerWindow(InitiateHandler onInitiate);
    HWND Handle() const { return window_.get(); }

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    InitiateHandler onInitiate_;
    toolkit::UniqueWindow window_;
};

}  // namespace browser
