// What a failing end-to-end test prints beside its failure: every window of
// Cardbridge's the world shows at that moment (its texts, the list with each
// passcard's state, the tool bar's buttons, the messages open) and where the
// world's shell sends each kind, so that a failure in CI is understood from the
// log alone.
#include <gtest/gtest.h>

#include "endtoend/World.h"

namespace endtoend {

namespace {

// A window that has not answered its messages for a while is only named: reading
// it would wait on the very fault being reported.
bool Answers(HWND window) { return !::IsHungAppWindow(window); }

std::string DescribeMainWindow(HWND window) {
    driver::MainWindowDriver driven(window);
    std::string text = "Main window \"" + driver::WindowText(window) + "\"\n";
    text += std::string("  Start ") + (driven.StartEnabled() ? "offered" : "not offered") + ", Stop " +
            (driven.StopEnabled() ? "offered" : "not offered") + "\n";
    for (const char* className : {"Static", "Button"})
        for (HWND control : driver::FindChildren(window, className))
            if (::IsWindowVisible(control) && !driver::WindowText(control).empty())
                text += std::string("  ") + className + " \"" + driver::WindowText(control) + "\"" +
                        (::IsWindowEnabled(control) ? "" : " (disabled)") + "\n";
    text += std::string("  List") + (driven.ListEnabled() ? "" : " (disabled)") + ":\n";
    for (const auto& item : driven.Items())
        text += std::string("    [") + (item.checked ? "x" : " ") + "] " + item.text +
                (item.enabled ? "" : " (converted)") + "\n";
    return text;
}

std::string DescribeWindows() {
    std::string text;
    auto describeAll = [&](const char* className, auto describe) {
        for (HWND window : driver::TopLevelWindows(className))
            text += Answers(window) ? describe(window) : std::string(className) + " (not responding)\n";
    };
    describeAll("TCardbridgeMainForm", DescribeMainWindow);
    describeAll("#32770", [](HWND box) {
        return "Message \"" + driver::WindowText(box) + "\": \"" + driver::MessageBoxText(box) + "\"\n";
    });
    return text.empty() ? "No window of Cardbridge's\n" : text;
}

std::string DescribeShell() {
    std::string text = "The world's shell sends:\n";
    for (const auto& [target, command] : ShellCommands()) text += "  " + target + " -> " + command + "\n";
    return text;
}

// Prints the report after each failure, while the world is as the failure saw it.
class FailureReport : public ::testing::EmptyTestEventListener {
    void OnTestPartResult(const ::testing::TestPartResult& result) override {
        if (!result.failed()) return;
        std::printf("What the world showed at this failure:\n%s%s\n", DescribeWindows().c_str(),
                    DescribeShell().c_str());
        std::fflush(stdout);
    }
};

// Joins the test run when the end-to-end executable starts.
const bool kReported = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FailureReport);
    return true;
}();

}  // namespace

}  // namespace endtoend
