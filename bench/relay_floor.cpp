// The floor of a relay: the least a second copy must do to hand its first
// argument to the running copy (OLE for the thread, the window lookup, one
// synchronous WM_COPYDATA) and nothing else, linked only with what that needs.
#include <ole2.h>
#include <windows.h>

#include <cstdlib>
#include <cstring>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    ::OleInitialize(nullptr);
    HWND runningCopy = ::FindWindowA("TCardbridgeMainForm", nullptr);
    if (runningCopy && __argc > 1) {
        COPYDATASTRUCT relayData{0, static_cast<DWORD>(std::strlen(__argv[1])), __argv[1]};
        ::SendMessageA(runningCopy, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&relayData));
    }
    ::OleUninitialize();
    return 0;
}
