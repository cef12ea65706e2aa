// A DDE client of another process, for tests of DDE servers: broadcasts one
// initiation for an application and topic and ends with the number of windows
// of the given process that answered it.
//   ddeinitiate PROCESS-ID APPLICATION TOPIC
#include <dde.h>
#include <windows.h>

#include <cstdlib>

namespace {
DWORD watchedProcess = 0;
int answers = 0;

LRESULT CALLBACK ClientProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_DDE_ACK) return ::DefWindowProcA(hwnd, message, wParam, lParam);
    auto server = reinterpret_cast<HWND>(wParam);
    DWORD process = 0;
    ::GetWindowThreadProcessId(server, &process);
    if (process == watchedProcess) ++answers;
    // The answer's atoms are ours; the conversation ends at once.
    ::GlobalDeleteAtom(LOWORD(lParam));
    ::GlobalDeleteAtom(HIWORD(lParam));
    ::PostMessageA(server, WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(hwnd), 0);
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return 255;
    watchedProcess = std::strtoul(argv[1], nullptr, 10);
    WNDCLASSEXA windowClass{sizeof windowClass};
    windowClass.lpfnWndProc = ClientProc;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "CardbridgeDdeInitiate";
    ::RegisterClassExA(&windowClass);
    HWND client = ::CreateWindowExA(0, windowClass.lpszClassName, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                    windowClass.hInstance, nullptr);
    ATOM application = ::GlobalAddAtomA(argv[2]);
    ATOM topic = ::GlobalAddAtomA(argv[3]);
    DWORD_PTR ignored = 0;
    ::SendMessageTimeoutA(HWND_BROADCAST, WM_DDE_INITIATE, reinterpret_cast<WPARAM>(client),
                          MAKELPARAM(application, topic), SMTO_ABORTIFHUNG, 5000, &ignored);
    ::GlobalDeleteAtom(application);
    ::GlobalDeleteAtom(topic);
    ::DestroyWindow(client);
    return answers;
}
