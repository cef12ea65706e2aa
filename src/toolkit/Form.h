// A top-level window with a fixed single border and a system menu, centred on
// the desktop; destroying the application's main form ends the message loop.
#pragma once

#include "toolkit/Control.h"

namespace toolkit {

class Form : public Control {
public:
    explicit Form(std::string className);
    // Sizes the window so its client area is width by height, centred on the desktop.
    void SetClientSize(int width, int height);
    void Close();

protected:
    void GetCreateParams(CreateParams& params) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    static constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    std::string className_;
    HWND lastFocus_ = nullptr;
};

}  // namespace toolkit
