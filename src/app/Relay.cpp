#include "app/Relay.h"

#include "toolkit/Text.h"

namespace app {

namespace {

// The user started this copy, so it may give the foreground on: the running
// copy could not take it for itself. A message the window shows comes first.
void BringToFront(HWND window) {
    if (::IsIconic(window)) ::ShowWindow(window, SW_RESTORE);
    ::SetForegroundWindow(::GetLastActivePopup(window));
}

}  // namespace

void RelayToRunningCopy(const std::vector<std::string>& arguments) {
    HWND runningCopy = ::FindWindowA(kMainWindowClass, nullptr);
    if (!runningCopy) return;
    if (arguments.empty()) {
        BringToFront(runningCopy);
        return;
    }
    // Both stay alive until the send returns: the receiver reads them during it.
    std::optional<std::string> ansi = toolkit::Utf8ToAnsi(arguments.front());
    const std::string& relayArgument = ansi ? *ansi : arguments.front();
    COPYDATASTRUCT relayData{};
    relayData.dwData = ansi ? 0 : kUtf8Relay;
    relayData.cbData = static_cast<DWORD>(relayArgument.size());
    relayData.lpData = const_cast<char*>(relayArgument.data());
    ::SendMessageA(runningCopy, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&relayData));
}

std::string RelayedText(const COPYDATASTRUCT& record) {
    std::string bytes;
    if (record.cbData > 0) bytes.assign(static_cast<const char*>(record.lpData), record.cbData);
    return record.dwData == kUtf8Relay ? bytes : toolkit::AnsiToUtf8(bytes);
}

}  // namespace app
