// The application object: its title, the message loop with its idle-time work
// and key pre-translation, and the general error handler.
#pragma once

#include <windows.h>

#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace toolkit {

class Control;

class Application {
public:
    static Application& Instance();

    // Initialises COM for the main thread.
    void Initialize();
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title) { title_ = title; }

    // Runs the message loop until the main window is destroyed.
    void Run(Control& mainForm);
    // Handles what is waiting in the queue, then returns.
    void ProcessMessages();
    HWND MainWindow() const { return mainWindow_; }
    void Minimize();

    // Work done each time the queue runs empty (actions' update rules); the
    // returned number removes it again.
    int AddIdleHandler(std::function<void()> handler);
    void RemoveIdleHandler(int id);
    void RunIdleHandlers();

    // Shows an error's text in a message box titled with the application title;
    // the program goes on.
    void HandleException(const std::exception& error);

private:
    bool HandleMessage(MSG& message);
    static bool PreTranslateKey(const MSG& message);
    static bool MoveKeyboard(MSG& message);

    std::string title_;
    HWND mainWindow_ = nullptr;
    std::vector<std::pair<int, std::function<void()>>> idleHandlers_;
    int nextIdleHandler_ = 1;
};

}  // namespace toolkit
