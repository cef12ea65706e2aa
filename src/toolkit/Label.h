// A text on a window: a system static control, so its text answers WM_GETTEXT.
#pragma once

#include "toolkit/Control.h"

namespace toolkit {

class Label : public Control {
public:
    explicit Label(Control* parent);
    // Sizes the label to its text (unless word-wrapped).
    void SetText(const std::string& text);
    void SetWordWrap(bool wordWrap) { wordWrap_ = wordWrap; }
    void SetColors(COLORREF text, COLORREF background);

protected:
    void GetCreateParams(CreateParams& params) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void AutoSize();

    bool wordWrap_ = false;
    COLORREF textColor_;
    COLORREF backgroundColor_;
    UniqueGdiObject backgroundBrush_;
};

}  // namespace toolkit
