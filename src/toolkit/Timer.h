// A timer of the UI thread: fires OnTimer every Interval milliseconds while enabled.
#pragma once

#include "toolkit/Handles.h"

#include <functional>

namespace toolkit {

class Timer {
public:
    Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    UINT Interval() const { return interval_; }
    void SetInterval(UINT interval);

    std::function<void()> OnTimer;

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void Update();

    UniqueWindow window_;
    bool enabled_ = true;
    UINT interval_ = 1000;
};

}  // namespace toolkit
