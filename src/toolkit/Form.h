// A top-level window with a fixed single border and a system menu, centred on
// the desktop; destroying the application's main form ends the message loop.
#pragma once

#include <optional>

#include "toolkit/Control.h"

namespace toolkit {

class Form : public Control {
public:
    // icon: the class icon, shown in the caption and the task switcher; the
    // caller keeps it alive as long as the class (a loaded resource icon does).
    explicit Form(std::string className, HICON icon = nullptr);
    // Sizes the window so its client area is width by height of the 96-DPI
    // layout, centred on the desktop.
    void SetClientSize(int width, int height);
    void Close();

protected:
    void GetCreateParams(CreateParams& params) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void DpiChanged() override;

private:
    void PlaceCentred();

    static constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    static constexpr DWORD kExStyle = WS_EX_CONTROLPARENT;
    std::string className_;
    HICON icon_;
    HWND lastFocus_ = nullptr;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    // Where Windows suggests the window go on a change of DPI.
    std::optional<RECT> suggestedBounds_;
};

}  // namespace toolkit
