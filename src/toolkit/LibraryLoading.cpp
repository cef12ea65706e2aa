#include "toolkit/LibraryLoading.h"

#include "toolkit/Application.h"
#include "toolkit/Error.h"

namespace toolkit {

namespace {

// The loader's thunks carry no unwind information, so no exception can leave
// here: the error is shown at once and the process ends.
FARPROC WINAPI ReportAndEnd(unsigned notify, PDelayLoadInfo info) {
    Application::Instance().HandleException(Error(LibraryLoadFailureText(notify, *info)));
    ::ExitProcess(0);
}

}  // namespace

void ReportLibraryLoadFailures() {
    __pfnDliFailureHook2 = ReportAndEnd;
}

std::string LibraryLoadFailureText(unsigned notify, const DelayLoadInfo& info) {
    const std::string library = info.szDll;
    if (notify == dliFailLoadLib)
        return "The system library " + library + " could not be loaded: " + SystemErrorText(info.dwLastError);
    const std::string function =
        info.dlp.fImportByName ? std::string(info.dlp.szProcName) : "number " + std::to_string(info.dlp.dwOrdinal);
    return "The system library " + library + " has no function " + function + ": " + SystemErrorText(info.dwLastError);
}

}  // namespace toolkit
