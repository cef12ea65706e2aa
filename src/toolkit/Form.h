// A top-level window with a sizing border, a system menu and the boxes to
// minimize and maximize it, centred on the desktop and never smaller than the
// size it was laid out for; destroying the application's main form ends the
// message loop.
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
    // layout, centred on the desktop; it can be made larger, never smaller.
    void SetClientSize(int width, int height);
    void Close();

protected:
    void GetCreateParams(CreateParams& params) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void DpiChanged() override;

private:
    void PlaceCentred();
    // The whole window around the client area of the layout, at the form's DPI.
    SIZE LaidOutSize();
    // Around the client area: the frame the window has, or will have at its DPI.
    SIZE FrameSize();

    static constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    static constexpr DWORD kExStyle = WS_EX_CONTROLPARENT;
    std::string className_;
    HICON icon_;
    HWND lastFocus_ = nullptr;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    // The frame the system drew around the client area when the window last had
    // its own size (neither minimized nor maximized): the system may draw it at
    // another scale than the form's layout.
    std::optional<SIZE> frame_;
    // Where Windows suggests the window go on a change of DPI.
    std::optional<RECT> suggestedBounds_;
};

}  // namespace toolkit
