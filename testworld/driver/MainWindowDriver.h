// Cardbridge's main window as seen from outside: its controls found by class
// and caption, read and pressed through their standard messages.
#pragma once

#include <string>
#include <vector>

#include "driver/WindowDriver.h"

namespace driver {

class MainWindowDriver {
public:
    // Tool bar commands: 100 plus the button's index (separators count).
    static constexpr int kStartCommand = 100;
    static constexpr int kStopCommand = 101;
    static constexpr int kExitCommand = 103;

    explicit MainWindowDriver(HWND window);

    HWND Window() const { return window_; }
    DWORD ProcessId() const { return processId_; }
    HWND List() const { return list_; }
    HWND ToolBar() const { return toolBar_; }
    HWND CountLabel() const { return countLabel_; }

    std::vector<ListItem> Items() const { return ReadCheckList(list_); }
    // Checks or unchecks the item, as a click on its check box does.
    void ToggleItem(int index) const;
    bool ListEnabled() const { return ::IsWindowEnabled(list_) != 0; }
    bool StartEnabled() const { return ToolButtonEnabled(toolBar_, kStartCommand); }
    bool StopEnabled() const { return ToolButtonEnabled(toolBar_, kStopCommand); }

    // The progress panel: whether it shows, the count label, the bar.
    bool ProgressShown() const { return ::IsWindowVisible(progress_) != 0; }
    std::string CountText() const { return WindowText(countLabel_); }
    int ProgressPosition() const;
    int ProgressMaximum() const;
    // The texts under the bar besides the count and the time left, top to
    // bottom, one per line; empty when the window says nothing there.
    std::string WaitingText() const;
    // The label under the bar that says how long the run still needs ("About
    // ... left"); null while it says nothing.
    HWND TimeLeftLabel() const;
    std::string TimeLeftText() const;

    // The visible static texts of the warnings column, top to bottom, with the
    // top of each text's panel in window coordinates.
    struct Text {
        std::string text;
        int panelTop;
    };
    std::vector<Text> VisibleWarnings() const;

    // The push button with the caption; null when there is none.
    HWND Button(const std::string& caption) const { return FindChild(window_, "Button", caption); }
    // Presses a tool bar button as a person would: once it is available (the
    // window updates its buttons when it idles). False when it never was.
    [[nodiscard]] bool Press(int command) const;

    // The next message box of the program: its text, after answering it with buttonId.
    // Empty text when none came.
    std::string Answer(int buttonId) const;
    // Start, confirmed with OK.
    bool StartConfirmed() const;

private:
    HWND window_;
    DWORD processId_ = 0;
    HWND toolBar_ = nullptr;
    HWND list_ = nullptr;
    HWND progress_ = nullptr;
    HWND countLabel_ = nullptr;
    HWND warningsLabel_ = nullptr;
};

}  // namespace driver
