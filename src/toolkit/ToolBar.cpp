/*
 * Wraps the system tool bar control. Buttons bound to actions and separators are kept in items_
 * and added to the window at once, or by CreateWnd, which adds them all in order. An item's
 * position is also its button's position and, plus kFirstCommand, its command id. DpiChanged
 * reloads the images, empties the bar and reruns CreateWnd.
 */
#include "toolkit/ToolBar.h"

namespace toolkit {

ToolBar::ToolBar(Control* parent) : Control(parent) {}

void ToolBar::GetCreateParams(CreateParams& params) {
    Control::GetCreateParams(params);
    params.className = TOOLBARCLASSNAMEA;
    params.systemClass = true;
    params.style |=
        WS_TABSTOP | TBSTYLE_FLAT | TBSTYLE_LIST | TBSTYLE_TOOLTIPS | CCS_NODIVIDER | CCS_NORESIZE | CCS_NOPARENTALIGN;
}

void ToolBar::LoadImages(const ScaledResource& bitmapResources) {
    constexpr int kImageSize = 16;
    imageResources_ = bitmapResources;
    // The old list is freed only once the window holds the new one.
    UniqueImageList old = std::move(images_);
    // Scaled from the 16-pixel size at 100 %: if PercentForDpi gives 150, the images are 16 * 150
    // / 100 = 24 pixels.
    const int size = kImageSize * ScaledResource::PercentForDpi(Dpi()) / 100;
    images_.reset(::ImageList_LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(imageResources_.ForDpi(Dpi())),
                                         size, 0, RGB(255, 0, 255), IMAGE_BITMAP, LR_CREATEDIBSECTION));
    if (HandleAllocated()) ::SendMessageA(Handle(), TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images_.get()));
}

void ToolBar::CreateWnd() {
    // TB_BUTTONSTRUCTSIZE has to come before any button is added; Insert below relies on it.
    HWND window = Handle();
    ::SendMessageA(window, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    ::SendMessageA(window, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_MIXEDBUTTONS);
    ::SendMessageA(window, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images_.get()));
    // Zero leaves widths to the control; otherwise the 96-DPI width is scaled and set as both
    // minimum and maximum.
    if (buttonWidth_ > 0)
        ::SendMessageA(window, TB_SETBUTTONWIDTH, 0, MAKELPARAM(Scaled(buttonWidth_), Scaled(buttonWidth_)));
    for (size_t index = 0; index < items_.size(); ++index) Insert(index);
}

void ToolBar::DpiChanged() {
    if (images_) LoadImages(imageResources_);
    if (!HandleAllocated()) return;
    // Deleting button 0 until the message fails empties the bar, so CreateWnd adds every item
    // again at the new DPI.
    while (::SendMessageA(Handle(), TB_DELETEBUTTON, 0, 0)) {
    }
    CreateWnd();
}

void ToolBar::AddButton(Action& action) {
    items_.push_back({&action, 0});
    size_t index = items_.size() - 1;
    // The handler captures the index, which stays valid because items are only appended.
    action.OnChange = [this, index] { ShowState(index); };
    if (HandleAllocated()) Insert(index);
}

void ToolBar::AddSeparator(int width) {
    items_.push_back({nullptr, width});
    if (HandleAllocated()) Insert(items_.size() - 1);
}

void ToolBar::Insert(size_t index) {
    const Item& item = items_[index];
    TBBUTTON button{};
    // Index 3 becomes command 103; HandleMessage subtracts kFirstCommand to find the item again.
    button.idCommand = kFirstCommand + static_cast<int>(index);
    if (item.action) {
        button.iBitmap = item.action->ImageIndex();
        button.fsStyle = BTNS_BUTTON | BTNS_AUTOSIZE | BTNS_SHOWTEXT;
        button.fsState = item.action->Enabled() ? TBSTATE_ENABLED : 0;
        button.iString = reinterpret_cast<INT_PTR>(item.action->Caption().c_str());
    } else {
        // For a separator the control reads iBitmap as its width in pixels.
        button.iBitmap = Scaled(item.separatorWidth);
        button.fsStyle = BTNS_SEP;
    }
    ::SendMessageA(Handle(), TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&button));
}

void ToolBar::ShowState(size_t index) {
    if (HandleAllocated())
        ::SendMessageA(Handle(), TB_ENABLEBUTTON, kFirstCommand + index, MAKELPARAM(items_[index].action->Enabled(), 0));
}

// With the keyboard, as Windows' tool bars: the arrows move the hot button over
// the enabled ones, Enter or Space presses it (the control does both itself).
LRESULT ToolBar::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case CN_BASE + WM_COMMAND: {
            // An id below kFirstCommand wraps to a huge size_t, so the bounds check rejects it
            // just as it rejects ids past the last item; separators have no action.
            size_t index = LOWORD(wParam) - kFirstCommand;
            if (index < items_.size() && items_[index].action) items_[index].action->Execute();
            return 0;
        }
        case WM_GETDLGCODE: {
            const MSG* key = reinterpret_cast<const MSG*>(lParam);
            // lParam may be null; Enter is asked for only on its key-down, so the control gets it
            // to press the hot button.
            bool enter = key && key->message == WM_KEYDOWN && key->wParam == VK_RETURN;
            return DLGC_WANTARROWS | (enter ? DLGC_WANTMESSAGE : 0);
        }
        case WM_SETFOCUS: {
            LRESULT result = Control::HandleMessage(message, wParam, lParam);
            ::SendMessageA(Handle(), TB_SETHOTITEM, FirstEnabledButton(), 0);
            return result;
        }
        case WM_KILLFOCUS:
            // Without the keyboard the tool bar looks as before it had it.
            ::SendMessageA(Handle(), TB_SETHOTITEM, static_cast<WPARAM>(-1), 0);
            break;
        default:
            break;
    }
    return Control::HandleMessage(message, wParam, lParam);
}

int ToolBar::FirstEnabledButton() const {
    // Separators count in index, which matches the control's button index because items are
    // inserted in order.
    for (size_t index = 0; index < items_.size(); ++index)
        if (items_[index].action && items_[index].action->Enabled()) return static_cast<int>(index);
    return -1;
}

}  // namespace toolkit
