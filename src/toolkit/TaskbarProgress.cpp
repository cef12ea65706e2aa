/*
 * Drives a window's taskbar button through ITaskbarList3; when taskbar_ is still null after
 * construction, the destructor and Show do nothing.
 */
#include "toolkit/TaskbarProgress.h"

#include <utility>

namespace toolkit {

TaskbarProgress::TaskbarProgress(HWND window) : window_(window) {
    Microsoft::WRL::ComPtr<ITaskbarList3> taskbar;
    // Needs COM initialised on the calling thread; any failure here leaves taskbar_ null.
    if (FAILED(::CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&taskbar))) ||
        FAILED(taskbar->HrInit()))
        return;
    taskbar_ = std::move(taskbar);
}

TaskbarProgress::~TaskbarProgress() {
    if (taskbar_) taskbar_->SetProgressState(window_, TBPF_NOPROGRESS);
}

void TaskbarProgress::Show(int done, int total) {
    if (!taskbar_ || total <= 0) return;
    taskbar_->SetProgressValue(window_, static_cast<ULONGLONG>(done), static_cast<ULONGLONG>(total));
}

}  // namespace toolkit
