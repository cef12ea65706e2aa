/*
 * Owns a message-only window whose procedure turns each WM_TIMER into an OnTimer call, finding the
 * object through the pointer stored in the window's user data. Every change of Enabled or Interval
 * goes through Update, which stops the system timer and starts it again, so the count restarts. An
 * interval of 0 keeps it stopped.
 */
#include "toolkit/Timer.h"

#include "toolkit/Application.h"
#include "toolkit/WindowClass.h"

#include <stdexcept>

namespace toolkit {

namespace {
constexpr UINT_PTR kTimerId = 1;
constexpr char kClassName[] = "TTimerWindow";
}  // namespace

Timer::Timer() {
    WNDCLASSEXA windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.lpszClassName = kClassName;
    EnsureWindowClass(windowClass);
    window_.reset(::CreateWindowExA(0, kClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    ::GetModuleHandleA(nullptr), nullptr));
    if (!window_) throw std::runtime_error("Cannot create a timer window");
    ::SetWindowLongPtrA(window_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // With the defaults the timer runs from construction, firing every 1000 milliseconds.
    Update();
}

void Timer::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Update();
}

void Timer::SetInterval(UINT interval) {
    if (interval_ == interval) return;
    interval_ = interval;
    Update();
}

void Timer::Update() {
    ::KillTimer(window_.get(), kTimerId);
    if (enabled_ && interval_ != 0) ::SetTimer(window_.get(), kTimerId, interval_, nullptr);
}

LRESULT CALLBACK Timer::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) {
        auto* self = reinterpret_cast<Timer*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        if (self && self->OnTimer) {
            try {
                self->OnTimer();
            } catch (const std::exception& error) {
                Application::Instance().HandleException(error);
            }
        }
        return 0;
    }
    return ::DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace toolkit
