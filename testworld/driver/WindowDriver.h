// Drives Cardbridge's window from outside as a person or an assistive tool
// would: finds windows by class, reads controls through standard messages.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace driver {

// The first visible top-level window of the class (of the process, when given),
// waiting up to timeoutMs; null when none came.
HWND WaitForWindow(const char* className, DWORD timeoutMs, DWORD processId = 0);

// Descendant windows of the class, in z-order.
std::vector<HWND> FindChildren(HWND parent, const char* className);

std::string WindowText(HWND window);

// An item of a check list: its text, and the state kept as its item data
// (bit 0 checked, bit 1 greyed).
struct ListItem {
    std::string text;
    bool checked = false;
    bool enabled = true;
};
std::vector<ListItem> ReadCheckList(HWND listBox);

// Sends WM_CLOSE and waits up to timeoutMs for the window to go.
bool CloseWindowAndWait(HWND window, DWORD timeoutMs);

}  // namespace driver
