#include "toolkit/Application.h"

#include "toolkit/Control.h"
#include "toolkit/Text.h"

#include <objbase.h>

namespace toolkit {

Application& Application::Instance() {
    static Application application;
    return application;
}

void Application::Initialize() { ::CoInitialize(nullptr); }

void Application::Run(Control& mainForm) {
    mainWindow_ = mainForm.Handle();
    // The update rules run once before the window shows, so that its commands
    // are offered as they stand from the first moment, not as declared.
    RunIdleHandlers();
    mainForm.SetVisible(true);
    ::SetForegroundWindow(mainWindow_);
    MSG message;
    while (::IsWindow(mainWindow_)) {
        if (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) break;
            HandleMessage(message);
        } else {
            RunIdleHandlers();
            ::WaitMessage();
        }
    }
    mainWindow_ = nullptr;
}

void Application::ProcessMessages() {
    MSG message;
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        HandleMessage(message);
    }
}

bool Application::HandleMessage(MSG& message) {
    if (PreTranslateKey(message)) return true;
    if (MoveKeyboard(message)) return true;
    ::TranslateMessage(&message);
    ::DispatchMessageA(&message);
    return true;
}

// Keyboard messages are offered first to the nearest control of ours that holds
// their target window, as a reflected notification; a non-zero answer drops them.
bool Application::PreTranslateKey(const MSG& message) {
    if (message.message < 0x100 || message.message > 0x108) return false;
    for (HWND window = message.hwnd; window; window = ::GetParent(window)) {
        if (Control::FromHandle(window))
            return ::SendMessageA(window, CN_BASE + message.message, message.wParam, message.lParam) != 0;
    }
    return false;
}

// Tab, Shift+Tab and the arrows move the keyboard between the controls of one
// of our windows, as in a dialog. Windows of others (the embedded browser's) keep
// every key.
bool Application::MoveKeyboard(MSG& message) {
    if (message.message < 0x100 || message.message > 0x108 || !Control::FromHandle(message.hwnd)) return false;
    HWND form = ::GetAncestor(message.hwnd, GA_ROOT);
    return form && Control::FromHandle(form) && ::IsDialogMessageA(form, &message);
}

int Application::AddIdleHandler(std::function<void()> handler) {
    idleHandlers_.emplace_back(nextIdleHandler_, std::move(handler));
    return nextIdleHandler_++;
}

void Application::RemoveIdleHandler(int id) {
    std::erase_if(idleHandlers_, [id](const auto& entry) { return entry.first == id; });
}

void Application::RunIdleHandlers() {
    for (auto& [id, handler] : idleHandlers_) {
        try {
            handler();
        } catch (const std::exception& error) {
            HandleException(error);
        }
    }
}

void Application::Minimize() {
    if (mainWindow_) ::ShowWindow(mainWindow_, SW_MINIMIZE);
}

void Application::HandleException(const std::exception& error) {
    HWND owner = ::GetActiveWindow();
    ::MessageBoxW(owner, WideText(error.what()).c_str(), WideText(title_).c_str(), MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

}  // namespace toolkit
