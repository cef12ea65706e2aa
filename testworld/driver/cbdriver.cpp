// Command-line driver of Cardbridge's main window, for the demo.
//   cbdriver wait SECONDS     waits for the main window to show
//   cbdriver list             prints the check list as the window shows it
//   cbdriver close            closes the main window and waits for it to go
// Exit code 0 on success, 1 when the window is not there or did not react.
#include "driver/WindowDriver.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
constexpr char kMainWindowClass[] = "TCardbridgeMainForm";
}

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: cbdriver wait SECONDS | list | close\n");
        return 2;
    }
    DWORD timeout = std::strcmp(argv[1], "wait") == 0 && argc > 2 ? std::atoi(argv[2]) * 1000 : 5000;
    HWND window = driver::WaitForWindow(kMainWindowClass, timeout);
    if (!window) {
        std::fprintf(stderr, "Cardbridge's window did not show\n");
        return 1;
    }
    if (std::strcmp(argv[1], "list") == 0) {
        for (HWND list : driver::FindChildren(window, "ListBox"))
            for (const auto& item : driver::ReadCheckList(list))
                std::printf("  [%c] %s%s\n", item.checked ? 'x' : ' ', item.text.c_str(),
                            item.enabled ? "" : "   (converted)");
    } else if (std::strcmp(argv[1], "close") == 0) {
        return driver::CloseWindowAndWait(window, 10000) ? 0 : 1;
    }
    return 0;
}
