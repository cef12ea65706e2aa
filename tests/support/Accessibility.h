// Reading a window as a screen reader does: its accessible object, the items
// of a list read through it, and the win events a process raises.
#pragma once

#include <windows.h>
#include <oleacc.h>
#include <wrl/client.h>

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// The window's client object as AccessibleObjectFromWindow hands it out; null
// (and a test failure) when there is none.
Microsoft::WRL::ComPtr<IAccessible> AccessibleOf(HWND window);

// One child of an accessible object: its name, role and state flags.
struct AccessibleItem {
    std::string name;
    long role = 0;
    long state = 0;
};
AccessibleItem ReadAccessible(IAccessible& object, long child);
// Children 1 to get_accChildCount.
std::vector<AccessibleItem> ReadAccessibleChildren(IAccessible& object);

// A VARIANT of a child identifier.
VARIANT ChildVariant(long child);

struct WinEvent {
    DWORD event;
    HWND window;
    LONG object;
    LONG child;
};

// Records the win events between first and last that a process raises, out of
// context, as they reach this thread's message queue; one recorder at a time.
class WinEventRecorder {
public:
    WinEventRecorder(DWORD processId, DWORD first, DWORD last);
    ~WinEventRecorder();
    WinEventRecorder(const WinEventRecorder&) = delete;
    WinEventRecorder& operator=(const WinEventRecorder&) = delete;

    // Handles this thread's messages (delivering the events) until condition
    // holds or timeoutMs have passed; whether it held.
    bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs);
    const std::vector<WinEvent>& Events() const { return events_; }
    // The recorded events of the kind about the window.
    std::vector<WinEvent> Of(DWORD event, HWND window) const;
    void Clear() { events_.clear(); }

private:
    static void CALLBACK Receive(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD);

    HWINEVENTHOOK hook_;
    std::vector<WinEvent> events_;
};

}  // namespace testsupport
