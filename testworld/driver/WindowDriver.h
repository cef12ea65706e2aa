// Drives Cardbridge's window from outside as a person or an assistive tool
// would: finds windows by class, reads controls through standard messages.
// Texts come back in UTF-8.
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

// The first descendant of the class whose text is text; null when there is none.
HWND FindChild(HWND parent, const char* className, const std::string& text);

// A message box of the process (a standard dialog, class "#32770"), waiting up
// to timeoutMs; null when none came.
HWND WaitForMessageBox(DWORD processId, DWORD timeoutMs);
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
