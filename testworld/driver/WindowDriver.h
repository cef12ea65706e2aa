// Drives Cardbridge's window from outside as a person or an assistive tool
// would: finds windows by class, reads controls through standard messages.
// Texts come back in UTF-8.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace driver {

// How long anything driving the program waits for a state of it: long enough
// that only a fault outlasts it on a machine however busy. Every wait returns
// as soon as its state holds, so a passing run is no slower for it. A wait
// that shows something does not happen names its own, shorter time.
inline constexpr DWORD kDeadline = 60000;

// Polls condition every 20 ms for up to timeoutMs; true as soon as it holds.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs = kDeadline);

// The visible top-level windows of the class (of the process, when given).
std::vector<HWND> TopLevelWindows(const char* className, DWORD processId = 0);

// The first visible top-level window of the class (of the process, when given),
// waiting up to timeoutMs; null when none came.
HWND WaitForWindow(const char* className, DWORD processId = 0, DWORD timeoutMs = kDeadline);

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

// Sends WM_CLOSE and waits for the window to go.
bool CloseWindowAndWait(HWND window);

// The first descendant of the class whose text is text; null when there is none.
HWND FindChild(HWND parent, const char* className, const std::string& text);

// A message box of the process (a standard dialog, class "#32770"), waiting up
// to timeoutMs; null when none came. 0 asks whether one shows now.
HWND WaitForMessageBox(DWORD processId, DWORD timeoutMs = kDeadline);
// The message of a message box.
std::string MessageBoxText(HWND messageBox);
// Presses a button of a dialog (IDOK, IDCANCEL, ...) as a click would, and waits
// for the dialog to go.
bool AnswerMessageBox(HWND messageBox, int buttonId);

// Presses a push button as a click would.
void Click(HWND button);
// Presses the tool bar button with the command identifier, as the tool bar's
// own notification to its parent does.
void PressToolButton(HWND toolBar, int commandId);
bool ToolButtonEnabled(HWND toolBar, int commandId);

}  // namespace driver
