/*
 * Finds files beside the test executable and runs them as child processes, keeping the process
 * handle so a test can wait for the child and read its exit code.
 */
#include "support/Process.h"

#include <gtest/gtest.h>

#include "toolkit/ModulePath.h"
#include "toolkit/Text.h"

namespace testsupport {

std::string BinPath(const std::string& name) {
    std::string folder = toolkit::ModulePath();
    // Keeps the module path up to its last backslash: "C:\\bin\\tests.exe" and "x.exe" give
    // "C:\\bin\\x.exe"; with no backslash, npos + 1 wraps to 0 and only the name is returned.
    return folder.substr(0, folder.find_last_of('\\') + 1) + name;
}

ChildProcess::ChildProcess(const std::string& commandLine) {
    STARTUPINFOW startup{sizeof startup};
    PROCESS_INFORMATION info{};
    // CreateProcessW may write into its command-line buffer, so it is given a modifiable wide
    // copy.
    std::wstring mutableLine = toolkit::WideText(commandLine);
    EXPECT_TRUE(
        ::CreateProcessW(nullptr, mutableLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        << commandLine;
    process_.reset(info.hProcess);
    // The thread handle is not needed and closes when the constructor ends; if the start fails,
    // both handles stay null.
    toolkit::UniqueKernelHandle thread(info.hThread);
    id_ = info.dwProcessId;
}

bool ChildProcess::Wait(DWORD timeoutMs) {
    DWORD start = ::GetTickCount();
    HANDLE process = process_.get();
    for (;;) {
        // Unsigned subtraction keeps elapsed correct across a tick-count wraparound, and each wait
        // gets only the time left.
        DWORD elapsed = ::GetTickCount() - start;
        if (elapsed >= timeoutMs) return false;
        DWORD result = ::MsgWaitForMultipleObjects(1, &process, FALSE, timeoutMs - elapsed, QS_ALLINPUT);
        if (result == WAIT_OBJECT_0) return true;
        // WAIT_OBJECT_0 + 1 means messages arrived, so they are dispatched and the wait resumes; a
        // timeout or a failure ends the wait with false.
        if (result != WAIT_OBJECT_0 + 1) return false;
        MSG message;
        while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageA(&message);
        }
    }
}

DWORD ChildProcess::ExitCode() const {
    // STILL_ACTIVE is returned while the child runs, and also when the query fails.
    DWORD code = STILL_ACTIVE;
    ::GetExitCodeProcess(process_.get(), &code);
    return code;
}

}  // namespace testsupport
