// Command-line driver of Cardbridge's main window, for the demo.
//   cbdriver wait              waits for the main window to show
//   cbdriver list              prints the check list as the window shows it
//   cbdriver start             presses Start and confirms, printing the question
//   cbdriver progress N        waits until N passcards are reported; prints the count
//   cbdriver message           waits for a message of the program, prints it and answers OK
//   cbdriver close             closes the main window and waits for it to go
// Every wait is the driver's deadline. Exit code 0 on success, 1 when the
// window is not there or did not react.
#include <cstdio>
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
    if (command == "list") {
        for (const auto& item : window.Items())
            std::printf("  [%c] %s%s\n", item.checked ? 'x' : ' ', item.text.c_str(),
                        item.enabled ? "" : "   (converted)");
    } else if (command == "start") {
        if (!window.Press(driver::MainWindowDriver::kStartCommand)) return 1;
        std::string question = window.Answer(IDOK);
        if (question.empty()) return 1;
        PrintIndented(question);
    } else if (command == "progress" && argc > 2) {
        std::string wanted = std::string(argv[2]) + " / ";
        bool reached = driver::WaitUntil([&] { return window.CountText().rfind(wanted, 0) == 0; });
        std::printf("%s\n", window.CountText().c_str());
        return reached ? 0 : 1;
    } else if (command == "message") {
        std::string text = window.Answer(IDOK);
        if (text.empty()) return 1;
        PrintIndented(text);
    } else if (command == "close") {
        return driver::CloseWindowAndWait(window.Window()) ? 0 : 1;
    } else if (command != "wait") {
        std::fprintf(stderr, "unknown command %s\n", command.c_str());
        return 2;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: cbdriver wait | list | start | progress N | message | close\n");
        return 2;
    }
    HWND window = driver::WaitForWindow(kMainWindowClass);
    if (!window) {
        std::fprintf(stderr, "Cardbridge's window did not show\n");
        return 1;
    }
    return Run(driver::MainWindowDriver(window), argc, argv);
}
