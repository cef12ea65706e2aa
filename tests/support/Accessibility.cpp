/*
 * Reads a window through its accessible object and records the win events a process raises.
 * WinEventRecorder's hook is out of context and limited to one process; the static callback gets
 * no recorder pointer, so it reaches the recorder through a file-level pointer set on construction
 * and cleared on destruction, hence one recorder at a time. Events arrive only while this thread
 * handles messages, as PumpUntil does.
 */
#include "support/Accessibility.h"

#include <gtest/gtest.h>

#include "toolkit/Handles.h"
#include "toolkit/Text.h"

namespace testsupport {

namespace {
WinEventRecorder* recording = nullptr;
}  // namespace

Microsoft::WRL::ComPtr<IAccessible> AccessibleOf(HWND window) {
    Microsoft::WRL::ComPtr<IAccessible> object;
    HRESULT result = ::AccessibleObjectFromWindow(window, OBJID_CLIENT, IID_PPV_ARGS(&object));
    EXPECT_EQ(S_OK, result);
    return object;
}

VARIANT ChildVariant(long child) {
    VARIANT variant;
    variant.vt = VT_I4;
    variant.lVal = child;
    return variant;
}

AccessibleItem ReadAccessible(IAccessible& object, long child) {
    AccessibleItem item;
    toolkit::UniqueBstr name;
    // A child may have no name; the call can succeed and still return a null string, which leaves
    // the name empty.
    if (SUCCEEDED(object.get_accName(ChildVariant(child), name.put())) && name.get())
        item.name = toolkit::NarrowText(name.get());
    toolkit::UniqueVariant role, state;
    EXPECT_EQ(S_OK, object.get_accRole(ChildVariant(child), role.put()));
    EXPECT_EQ(S_OK, object.get_accState(ChildVariant(child), state.put()));
    // A role or state that is not a VT_I4 is left as 0.
    if (role.get()->vt == VT_I4) item.role = role.get()->lVal;
    if (state.get()->vt == VT_I4) item.state = state.get()->lVal;
    return item;
}

std::vector<AccessibleItem> ReadAccessibleChildren(IAccessible& object) {
    long count = 0;
    EXPECT_EQ(S_OK, object.get_accChildCount(&count));
    std::vector<AccessibleItem> items;
    // Children are numbered from 1; 0 stands for the object itself.
    for (long child = 1; child <= count; ++child) items.push_back(ReadAccessible(object, child));
    return items;
}

WinEventRecorder::WinEventRecorder(DWORD processId, DWORD first, DWORD last)
    : hook_(::SetWinEventHook(first, last, nullptr, Receive, processId, 0, WINEVENT_OUTOFCONTEXT)) {
    EXPECT_NE(nullptr, hook_);
    recording = this;
}

WinEventRecorder::~WinEventRecorder() {
    if (hook_) ::UnhookWinEvent(hook_);
    recording = nullptr;
}

void CALLBACK WinEventRecorder::Receive(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD,
                                        DWORD) {
    // An event delivered after the recorder is gone finds the pointer null and is dropped.
    if (recording) recording->events_.push_back({event, window, object, child});
}

bool WinEventRecorder::PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    DWORD start = ::GetTickCount();
    for (;;) {
        MSG message;
        while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageA(&message);
        }
        if (condition()) return true;
        // The unsigned subtraction stays right across the tick counter's wrap.
        if (::GetTickCount() - start >= timeoutMs) return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

std::vector<WinEvent> WinEventRecorder::Of(DWORD event, HWND window) const {
    std::vector<WinEvent> found;
    for (const WinEvent& each : events_)
        if (each.event == event && each.window == window) found.push_back(each);
    return found;
}

}  // namespace testsupport
