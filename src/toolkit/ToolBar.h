// A flat tool bar of buttons bound to actions, with images and captions to the
// right of them: the system tool bar control, so button texts and states can be
// read with its standard messages (TB_GETBUTTONTEXT, TB_ISBUTTONENABLED). It is
// a tab stop, and the keyboard presses its buttons.
#pragma once

#include "toolkit/Action.h"
#include "toolkit/Control.h"
#include "toolkit/Dpi.h"
#include "toolkit/ImageList.h"

namespace toolkit {

class ToolBar : public Control {
public:
    explicit ToolBar(Control* parent);
    // A strip of square images from a bitmap resource, 16 pixels high at 100 %,
    // in the drawing that suits the DPI; magenta is transparent.
    void LoadImages(const ScaledResource& bitmapResources);
    // Widths in the 96-DPI layout.
    void SetButtonWidth(int width) { buttonWidth_ = width; }
    void AddButton(Action& action);
    void AddSeparator(int width);

protected:
    void GetCreateParams(CreateParams& params) override;
    void CreateWnd() override;
    // Images, widths and font change together: the buttons are laid out anew.
    void DpiChanged() override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct Item {
        Action* action;  // null for a separator
        int separatorWidth;
    };
    static constexpr int kFirstCommand = 100;
    void Insert(size_t index);
    void ShowState(size_t index);
    // The index of the first button whose action is enabled; -1 when there is none.
    int FirstEnabledButton() const;

    ScaledResource imageResources_{};
    UniqueImageList images_;
    int buttonWidth_ = 0;
    std::vector<Item> items_;
};

}  // namespace toolkit
