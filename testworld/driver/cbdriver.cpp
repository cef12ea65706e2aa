// Command-line driver of Cardbridge's main window, for the demo.
//   cbdriver wait SECONDS      waits for the main window to show
//   cbdriver list              prints the check list as the window shows it
//   cbdriver start             presses Start and confirms, printing the question
//   cbdriver progress N SECONDS  waits until N passcards are reported; prints the count
//   cbdriver message SECONDS   waits for a message of the program, prints it and answers OK
//   cbdriver close             closes the main window and waits for it to go
// Exit code 0 on success, 1 when the window is not there or did not react.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "driver/MainWindowDriver.h"

namespace {

constexpr char kMainWindowClass[] = "TCardbridgeMainForm";

void PrintIndented(const std::string& text) {
    std::string line;
    for (char c : text + "\n") {
        if (c == '\r') continue;
        if (c == '\n') {
            std::printf("  | %s\n", line.c_str());
            line.clear();
        } else {
            line += c;
        }
    }
}

int Run(const driver::MainWindowDriver& window, int argc, char** argv) {
    std::string command = argv[1];
    DWORD seconds = argc > 2 ? std::atoi(argv[argc - 1]) : 5;
    if (command == "list") {
        for (const auto& item : window.Items())
            std::printf("  [%c] %s%s\n", item.checked ? 'x' : ' ', item.text.c_str(),
                        item.enabled ? "" : "   (converted)");
    } else if (command == "start") {
        window.Press(driver::MainWindowDriver::kStartCommand);
        std::string question = window.Answer(IDOK, 10000);
        if (question.empty()) return 1;
        PrintIndented(question);
    } else if (command == "progress" && argc > 3) {
        std::string wanted = std::string(argv[2]) + " / ";
        bool reached = driver::WaitUntil([&] { return window.CountText().rfind(wanted, 0) == 0; }, seconds * 1000);
        std::printf("%s\n", window.CountText().c_str());
        return reached ? 0 : 1;
    } else if (command == "message") {
        std::string text = window.Answer(IDOK, seconds * 1000);
        if (text.empty()) return 1;
        PrintIndented(text);
    } else if (command == "close") {
        return driver::CloseWindowAndWait(window.Window(), 10000) ? 0 : 1;
    } else if (command != "wait") {
        std::fprintf(stderr, "unknown command %s\n", command.c_str());
        return 2;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: cbdriver wait SECONDS | list | start | progress N SECONDS | message SECONDS | close\n");
        return 2;
    }
    DWORD timeout = std::strcmp(argv[1], "wait") == 0 && argc > 2 ? std::atoi(argv[2]) * 1000 : 5000;
    HWND window = driver::WaitForWindow(kMainWindowClass, timeout);
    if (!window) {
        std::fprintf(stderr, "Cardbridge's window did not show\n");
        return 1;
    }
    return Run(driver::MainWindowDriver(window), argc, argv);
}
