// A library loaded at its first use that cannot be loaded then: the user is
// told its name, and the program ends instead of crashing.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <thread>

#include "toolkit/LibraryLoading.h"

// From the delay-import library of cardbridge-absent.dll, which no system has.
extern "C" int WINAPI AbsentFunction();

namespace {

BOOL CALLBACK FindOwnMessageBox(HWND window, LPARAM found) {
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    char className[16] = {};
    ::GetClassNameA(window, className, sizeof className);
    if (process != ::GetCurrentProcessId() || std::string(className) != "#32770") return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// Waits for this process's message box to show its text, writes the text to
// the error output (where the parent of a death test reads it) and presses its
// OK. The box's window exists a moment before its text does.
void ReadAndAnswerMessageBox() {
    HWND box = nullptr;
    char text[512] = {};
    while (!box || !::GetDlgItemTextA(box, 0xFFFF, text, sizeof text)) {
        ::Sleep(20);
        if (!box) ::EnumWindows(FindOwnMessageBox, reinterpret_cast<LPARAM>(&box));
    }
    std::fprintf(stderr, "message box: %s\n", text);
    std::fflush(stderr);
    ::PostMessageA(box, WM_COMMAND, IDOK, 0);
}

TEST(LibraryLoading, ALibraryThatCannotBeLoadedIsShownByNameAndTheProgramEnds) {
    EXPECT_EXIT(
        {
            toolkit::ReportLibraryLoadFailures();
            std::thread(ReadAndAnswerMessageBox).detach();
            AbsentFunction();
        },
        ::testing::ExitedWithCode(0), "message box: The system library cardbridge-absent\\.dll could not be loaded: ");
}

TEST(LibraryLoading, AMissingFunctionIsNamedWithItsLibrary) {
    DelayLoadInfo info{sizeof info};
    info.szDll = "comctl32.dll";
    info.dlp.fImportByName = TRUE;
    info.dlp.szProcName = "InitCommonControlsEx";
    info.dwLastError = ERROR_PROC_NOT_FOUND;
    EXPECT_EQ(0u, toolkit::LibraryLoadFailureText(dliFailGetProc, info)
                      .rfind("The system library comctl32.dll has no function InitCommonControlsEx: ", 0));
    info.dlp.fImportByName = FALSE;
    info.dlp.dwOrdinal = 17;
    EXPECT_EQ(0u, toolkit::LibraryLoadFailureText(dliFailGetProc, info)
                      .rfind("The system library comctl32.dll has no function number 17: ", 0));
}

}  // namespace
