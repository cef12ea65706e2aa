/*
 * Finds the main window's controls once, in the constructor, by class name and caption, then reads
 * and drives them by sending standard messages from another process. The progress bar's parent is
 * the progress panel. Its static labels are split into the count label, the time-left label and
 * the waiting text. Message boxes are looked up by the window's process id, so Answer takes only
 * that process's dialogs.
 */
#include "driver/MainWindowDriver.h"

#include <commctrl.h>

#include <algorithm>

namespace driver {

namespace {

HWND First(const std::vector<HWND>& windows) {
    return windows.empty() ? nullptr : windows.front();
}

bool SaysTimeLeft(const std::string& text) {
    return text.starts_with("About ") && text.ends_with(" left");
}

// The window's top edge in reference's client coordinates, used to order labels and panels from
// top to bottom.
int TopIn(HWND window, HWND reference) {
    RECT rect;
    ::GetWindowRect(window, &rect);
    POINT corner{rect.left, rect.top};
    ::ScreenToClient(reference, &corner);
    return corner.y;
}

}  // namespace

// Each control is the first of its class in z-order, or null when there is none; the warnings
// label is matched by its exact caption.
MainWindowDriver::MainWindowDriver(HWND window)
    : window_(window),
      toolBar_(First(FindChildren(window, TOOLBARCLASSNAMEA))),
      list_(First(FindChildren(window, "ListBox"))),
      progress_(First(FindChildren(window, PROGRESS_CLASSA))),
      warningsLabel_(FindChild(window, "Static", "Warnings:")) {
    ::GetWindowThreadProcessId(window, &processId_);
    // The count label is the progress bar's sibling that reads "done / total".
    if (progress_)
        for (HWND label : FindChildren(::GetParent(progress_), "Static"))
            if (WindowText(label).find(" / ") != std::string::npos) countLabel_ = label;
}

int MainWindowDriver::ProgressPosition() const {
    return static_cast<int>(::SendMessageA(progress_, PBM_GETPOS, 0, 0));
}

int MainWindowDriver::ProgressMaximum() const {
    // With FALSE, PBM_GETRANGE returns the upper limit of the range.
    return static_cast<int>(::SendMessageA(progress_, PBM_GETRANGE, FALSE, 0));
}

std::string MainWindowDriver::WaitingText() const {
    if (!progress_) return {};
    HWND panel = ::GetParent(progress_);
    std::vector<std::pair<int, std::string>> lines;  // top, text
    for (HWND label : FindChildren(panel, "Static")) {
        std::string line = WindowText(label);
        // FindChildren also returns deeper descendants, so only the panel's direct children are
        // kept.
        if (::GetParent(label) == panel && label != countLabel_ && !line.empty() && !SaysTimeLeft(line))
            lines.emplace_back(TopIn(label, window_), line);
    }
    // The pairs sort by top first, so the lines come out top to bottom; labels with equal tops
    // fall back to text order.
    std::sort(lines.begin(), lines.end());
    std::string text;
    for (const auto& [top, line] : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

HWND MainWindowDriver::TimeLeftLabel() const {
    if (!progress_) return nullptr;
    for (HWND label : FindChildren(::GetParent(progress_), "Static"))
        if (SaysTimeLeft(WindowText(label))) return label;
    return nullptr;
}

std::string MainWindowDriver::TimeLeftText() const {
    HWND label = TimeLeftLabel();
    return label ? WindowText(label) : std::string();
}

void MainWindowDriver::ToggleItem(int index) const {
    RECT item{};
    ::SendMessageA(list_, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item));
    // Aims two pixels inside the item's left edge, at its vertical middle, and sends the press and
    // release straight to the list box.
    const LPARAM onCheckBox = MAKELPARAM(item.left + 2, (item.top + item.bottom) / 2);
    ::SendMessageA(list_, WM_LBUTTONDOWN, MK_LBUTTON, onCheckBox);
    ::SendMessageA(list_, WM_LBUTTONUP, 0, onCheckBox);
}

std::vector<MainWindowDriver::Text> MainWindowDriver::VisibleWarnings() const {
    std::vector<Text> texts;
    if (!warningsLabel_) return texts;
    // The label's grandparent is taken as the column; each text is ordered by the top of its own
    // parent panel.
    HWND column = ::GetParent(::GetParent(warningsLabel_));
    for (HWND label : FindChildren(column, "Static"))
        if (::IsWindowVisible(label) && !WindowText(label).empty())
            texts.push_back({WindowText(label), TopIn(::GetParent(label), window_)});
    // stable_sort keeps z-order among texts that share a panel top.
    std::stable_sort(texts.begin(), texts.end(), [](const Text& a, const Text& b) { return a.panelTop < b.panelTop; });
    return texts;
}

std::string MainWindowDriver::Answer(int buttonId) const {
    HWND box = WaitForMessageBox(processId_);
    if (!box) return {};
    std::string text = MessageBoxText(box);
    // The text is returned only when the button existed and the box went away after the click.
    return AnswerMessageBox(box, buttonId) ? text : std::string();
}

bool MainWindowDriver::Press(int command) const {
    // Waits up to kDeadline for the button to become enabled.
    if (!WaitUntil([&] { return ToolButtonEnabled(toolBar_, command); })) return false;
    PressToolButton(toolBar_, command);
    return true;
}

bool MainWindowDriver::StartConfirmed() const {
    // True only when Start was pressed and a message box came and was answered with OK.
    return Press(kStartCommand) && !Answer(IDOK).empty();
}

}  // namespace driver
