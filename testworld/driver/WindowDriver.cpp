/*
 * Helpers to find and drive another process's windows by polling. EnumWindows and EnumChildWindows
 * pass a Search record to Collect, which filters by class (case-insensitive), visibility and
 * process. WaitUntil polls every 20 ms. Texts are read in UTF-16, with the lengths that come back
 * clamped by AnsweredLength, and converted to UTF-8. Buttons are pressed by posting messages; the
 * close and answer helpers then wait until the window is gone.
 */
#include "driver/WindowDriver.h"

#include "toolkit/Text.h"

#include <commctrl.h>

#include <algorithm>

namespace driver {

namespace {

// The state of one enumeration; a processId of 0 accepts windows of any process.
struct Search {
    const char* className;
    DWORD processId;
    std::vector<HWND> found;
    bool visibleOnly;
};

bool ClassIs(HWND window, const char* className) {
    char name[256];
    // GetClassNameA cuts a longer name to the buffer, and a cut name does not match.
    return ::GetClassNameA(window, name, sizeof name) > 0 && ::lstrcmpiA(name, className) == 0;
}

BOOL CALLBACK Collect(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<Search*>(context);
    if (!ClassIs(window, search.className)) return TRUE;
    if (search.visibleOnly && !::IsWindowVisible(window)) return TRUE;
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    if (search.processId == 0 || search.processId == process) search.found.push_back(window);
    return TRUE;
}

// A length another process answers, kept to what a control can hold: a window
// that went away, or whose handle now names another window, may answer anything.
size_t AnsweredLength(LRESULT length) {
    // Any negative length, or one above 1 << 20 characters, counts as 0, so the buffer stays
    // small.
    constexpr LRESULT kLongest = 1 << 20;
    return length < 0 || length > kLongest ? 0 : static_cast<size_t>(length);
}

bool WaitUntilGone(HWND window) {
    return WaitUntil([&] { return !::IsWindow(window); });
}

}  // namespace

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    DWORD start = ::GetTickCount();
    while (!condition()) {
        // The unsigned subtraction stays correct when the tick count wraps around.
        if (::GetTickCount() - start >= timeoutMs) return false;
        ::Sleep(20);
    }
    return true;
}

std::vector<HWND> TopLevelWindows(const char* className, DWORD processId) {
    // A top-level search keeps visible windows only.
    Search search{className, processId, {}, true};
    ::EnumWindows(Collect, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitForWindow(const char* className, DWORD processId, DWORD timeoutMs) {
    HWND found = nullptr;
    WaitUntil(
        [&] {
            std::vector<HWND> windows = TopLevelWindows(className, processId);
            found = windows.empty() ? nullptr : windows.front();
            return found != nullptr;
        },
        timeoutMs);
    return found;
}

std::vector<HWND> FindChildren(HWND parent, const char* className) {
    // A child search keeps hidden windows too, of any process.
    Search search{className, 0, {}, false};
    ::EnumChildWindows(parent, Collect, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string WindowText(HWND window) {
    // One extra character holds the terminating null that WM_GETTEXT writes: a length of 5 gives a
    // 6-character buffer.
    std::wstring text(AnsweredLength(::SendMessageW(window, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
    auto got = ::SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    // Trims to the characters copied but never past the buffer: an answer of 9 into a 6-character
    // buffer keeps 5.
    text.resize(std::min(text.size() - 1, AnsweredLength(got)));
    return toolkit::NarrowText(text);
}

std::vector<ListItem> ReadCheckList(HWND listBox) {
    std::vector<ListItem> items;
    auto count = ::SendMessageA(listBox, LB_GETCOUNT, 0, 0);
    for (LRESULT index = 0; index < count; ++index) {
        ListItem item;
        // Asked in UTF-16, as assistive tools ask: the answer crosses processes intact.
        std::wstring text(AnsweredLength(::SendMessageW(listBox, LB_GETTEXTLEN, index, 0)) + 1, L'\0');
        auto got = ::SendMessageW(listBox, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
        text.resize(std::min(text.size() - 1, AnsweredLength(got)));
        item.text = toolkit::NarrowText(text);
        // Bit 0 of the item data is the check mark; bit 1 set means greyed, so enabled is its
        // inverse.
        auto state = ::SendMessageA(listBox, LB_GETITEMDATA, index, 0);
        item.checked = (state & 1) != 0;
        item.enabled = (state & 2) == 0;
        items.push_back(std::move(item));
    }
    return items;
}

bool CloseWindowAndWait(HWND window) {
    ::PostMessageA(window, WM_CLOSE, 0, 0);
    return WaitUntilGone(window);
}

HWND FindChild(HWND parent, const char* className, const std::string& text) {
    for (HWND child : FindChildren(parent, className))
        if (WindowText(child) == text) return child;
    return nullptr;
}

HWND WaitForMessageBox(DWORD processId, DWORD timeoutMs) { return WaitForWindow("#32770", processId, timeoutMs); }

std::string MessageBoxText(HWND messageBox) {
    // The message is the dialog's static text control without an identifier of its own.
    HWND text = ::GetDlgItem(messageBox, 0xFFFF);
    return text ? WindowText(text) : std::string();
}

bool AnswerMessageBox(HWND messageBox, int buttonId) {
    HWND button = ::GetDlgItem(messageBox, buttonId);
    if (!button) return false;
    ::PostMessageA(button, BM_CLICK, 0, 0);
    return WaitUntilGone(messageBox);
}

void Click(HWND button) { ::PostMessageA(button, BM_CLICK, 0, 0); }

void PressToolButton(HWND toolBar, int commandId) {
    ::PostMessageA(::GetParent(toolBar), WM_COMMAND, MAKEWPARAM(commandId, BN_CLICKED), reinterpret_cast<LPARAM>(toolBar));
}

bool ToolButtonEnabled(HWND toolBar, int commandId) {
    // A zero answer, for a disabled or unknown command, reads as not enabled.
    return ::SendMessageA(toolBar, TB_ISBUTTONENABLED, commandId, 0) != 0;
}

}  // namespace driver
