#include "app/Relay.h"

#include <windows.h>

namespace app {

void RelayToRunningCopy(const std::vector<std::string>& arguments) {
    HWND runningCopy = ::FindWindowA(kMainWindowClass, nullptr);
    if (!runningCopy || arguments.empty()) return;
    // Both stay alive until the send returns: the receiver reads them during it.
    const std::string& relayArgument = arguments.front();
    COPYDATASTRUCT relayData{};
    relayData.dwData = 0;
    relayData.cbData = static_cast<DWORD>(relayArgument.size());
    relayData.lpData = const_cast<char*>(relayArgument.data());
    ::SendMessageA(runningCopy, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&relayData));
}

}  // namespace app
