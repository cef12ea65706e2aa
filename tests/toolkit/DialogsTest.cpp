// The message dialogs as they show: each kind with its title, icon and buttons.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "toolkit/Dialogs.h"

namespace {

// What the dialog on screen showed, read while it was open.
struct Seen {
    std::string title;
    HICON icon = nullptr;
    std::vector<std::string> buttons;
};

// These are globals because the timer and enumeration callbacks get no context from the test; each
// case resets seen and sets answer before showing its dialog.
Seen seen;
int answer = IDOK;

BOOL CALLBACK ReadChild(HWND child, LPARAM) {
    // The buffers cut class names after 15 characters and texts after 63, which is enough for
    // "Button", "Static" and the button captions.
    char className[16] = {};
    ::GetClassNameA(child, className, sizeof className);
    char text[64] = {};
    ::GetWindowTextA(child, text, sizeof text);
    LONG style = ::GetWindowLongA(child, GWL_STYLE);
    // Buttons are collected in child order, so the expected lists give them in the order the
    // dialog creates them.
    if (std::string(className) == "Button") seen.buttons.push_back(text);
    if (std::string(className) == "Static" && (style & SS_TYPEMASK) == SS_ICON)
        seen.icon = reinterpret_cast<HICON>(::SendMessageA(child, STM_GETICON, 0, 0));
    return TRUE;
}

BOOL CALLBACK ReadAndAnswer(HWND window, LPARAM) {
    char className[16] = {};
    ::GetClassNameA(window, className, sizeof className);
    // Only a visible standard dialog window (class #32770) is taken; any other window of the
    // thread keeps the enumeration going.
    if (std::string(className) != "#32770" || !::IsWindowVisible(window)) return TRUE;
    char title[64] = {};
    ::GetWindowTextA(window, title, sizeof title);
    seen.title = title;
    ::EnumChildWindows(window, ReadChild, 0);
    ::PostMessageA(window, WM_COMMAND, answer, 0);
    return FALSE;
}

void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
    ::EnumThreadWindows(::GetCurrentThreadId(), ReadAndAnswer, 0);
}

TEST(Dialogs, EachKindShowsItsTitleIconAndButtons) {
    using toolkit::DialogKind;
    using toolkit::DialogResult;
    struct Case {
        DialogKind kind;
        int pressed;
        const char* title;
        LPCSTR icon;
        std::vector<std::string> buttons;
        DialogResult result;
    } cases[] = {
        {DialogKind::Confirmation,
         IDOK,
         "Warning",
         reinterpret_cast<LPCSTR>(IDI_WARNING),
         {"OK", "Cancel"},
         DialogResult::Ok},
        {DialogKind::Confirmation,
         IDCANCEL,
         "Warning",
         reinterpret_cast<LPCSTR>(IDI_WARNING),
         {"OK", "Cancel"},
         DialogResult::Cancel},
        {DialogKind::Error, IDOK, "Error", reinterpret_cast<LPCSTR>(IDI_ERROR), {"OK"}, DialogResult::Ok},
        {DialogKind::Information,
         IDOK,
         "Information",
         reinterpret_cast<LPCSTR>(IDI_INFORMATION),
         {"OK"},
         DialogResult::Ok},
    };
    // A thread timer with no window fires every 50 ms through the modal loop that MessageDialog
    // runs, reading and answering whichever dialog is open.
    UINT_PTR timer = ::SetTimer(nullptr, 0, 50, OnTimer);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        seen = Seen{};
        answer = c.pressed;
        EXPECT_EQ(c.result, toolkit::MessageDialog("Text", c.kind));
        EXPECT_EQ(c.title, seen.title);
        // System icons are shared, so loading the same one gives the handle the dialog shows.
        EXPECT_EQ(::LoadIconA(nullptr, c.icon), seen.icon);
        EXPECT_EQ(c.buttons, seen.buttons);
    }
    ::KillTimer(nullptr, timer);
}

}  // namespace
