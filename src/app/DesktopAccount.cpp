#include "app/DesktopAccount.h"

#include <windows.h>
#include <sddl.h>
#include <tlhelp32.h>

#include <memory>

#include "toolkit/Handles.h"
#include "toolkit/ProcessUser.h"
#include "toolkit/Text.h"

namespace app {

namespace {

using UniqueSid = std::unique_ptr<void, decltype(&::LocalFree)>;

// Null when the text is not a SID (Wine takes an empty text for one).
UniqueSid SidOf(const std::string& text) {
    PSID sid = nullptr;
    if (text.empty() || !::ConvertStringSidToSidW(toolkit::WideText(text).c_str(), &sid))
        return UniqueSid(nullptr, &::LocalFree);
    return UniqueSid(sid, &::LocalFree);
}

// The explorer of this session: a shell that shows no shell window (none yet,
// or Wine's) still runs as the desktop's account.
DWORD SessionShellId() {
    DWORD session = 0;
    if (!::ProcessIdToSessionId(::GetCurrentProcessId(), &session)) return 0;
    toolkit::UniqueFile snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return 0;
    PROCESSENTRY32W entry{sizeof entry};
    for (BOOL more = ::Process32FirstW(snapshot.get(), &entry); more; more = ::Process32NextW(snapshot.get(), &entry)) {
        DWORD processSession = 0;
        if (::lstrcmpiW(entry.szExeFile, L"explorer.exe") == 0 &&
            ::ProcessIdToSessionId(entry.th32ProcessID, &processSession) && processSession == session)
            return entry.th32ProcessID;
    }
    return 0;
}

DWORD ShellId() {
    DWORD id = 0;
    if (HWND shell = ::GetShellWindow()) ::GetWindowThreadProcessId(shell, &id);
    return id != 0 ? id : SessionShellId();
}

}  // namespace

std::string DesktopUser() {
    const DWORD id = ShellId();
    if (id == 0) return {};
    toolkit::UniqueKernelHandle shell(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
    return shell ? toolkit::ProcessUser(shell.get()) : std::string();
}

bool IsAnotherAccount(const std::string& processUser, const std::string& desktopUser) {
    UniqueSid process = SidOf(processUser);
    UniqueSid desktop = SidOf(desktopUser);
    return process && desktop && !::EqualSid(process.get(), desktop.get());
}

}  // namespace app
