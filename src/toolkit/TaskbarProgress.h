// The progress a window's taskbar button shows, for as long as this lives.
// Where Windows has no such button (or Wine no such interface), it shows nothing
// and says nothing: the window shows the progress anyway.
#pragma once

#include <shobjidl.h>
#include <windows.h>
#include <wrl/client.h>

namespace toolkit {

class TaskbarProgress {
public:
    explicit TaskbarProgress(HWND window);
    // Takes the progress off the button again.
    ~TaskbarProgress();
    TaskbarProgress(const TaskbarProgress&) = delete;
    TaskbarProgress& operator=(const TaskbarProgress&) = delete;

    void Show(int done, int total);

private:
    HWND window_;
    Microsoft::WRL::ComPtr<ITaskbarList3> taskbar_;
};

}  // namespace toolkit
