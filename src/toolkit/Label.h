// A text on a window: a system static control, so its text answers WM_GETTEXT.
#pragma once

#include "toolkit/Control.h"

namespace toolkit {

class Label : public Control {
public:
    explicit Label(Control* parent);
    // Sizes the label to its text (unless word-wrapped; a label with an end
    // ellipsis takes only the text's height).
    void SetText(const std::string& text);
    void SetWordWrap(bool wordWrap) { wordWrap_ = wordWrap; }
    // One line that keeps the width it is given and shows "..." where the text
    // goes beyond it; the whole text is still the window's text.
    void SetEndEllipsis(bool endEllipsis) { endEllipsis_ = endEllipsis; }
    void SetColors(COLORREF text, COLORREF background);

protected:
    void GetCreateParams(CreateParams& params) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The text is measured again in the font of the new DPI.
    void DpiChanged() override { AutoSize(); }

private:
    void AutoSize();

    bool wordWrap_ = false;
    bool endEllipsis_ = false;
    COLORREF textColor_;
    COLORREF backgroundColor_;
    UniqueGdiObject backgroundBrush_;
};

}  // namespace toolkit
