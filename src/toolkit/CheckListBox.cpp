#include "toolkit/CheckListBox.h"

#include "toolkit/Text.h"

#include <windowsx.h>

namespace toolkit {

namespace {
constexpr int kItemHeight = 13;
constexpr int kCheckWidth = 13;

// state with flag set or cleared.
LPARAM WithFlag(LPARAM state, LPARAM flag, bool set) { return set ? state | flag : state & ~flag; }
}  // namespace

CheckListBox::CheckListBox(Control* parent) : Control(parent) {}

void CheckListBox::GetCreateParams(CreateParams& params) {
    Control::GetCreateParams(params);
    params.className = "LISTBOX";
    params.systemClass = true;
    params.style |= WS_VSCROLL | WS_TABSTOP | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY |
                    LBS_NOINTEGRALHEIGHT | LBS_WANTKEYBOARDINPUT;
}

void CheckListBox::CreateWnd() { ::SendMessageA(Handle(), LB_SETITEMHEIGHT, 0, kItemHeight); }

int CheckListBox::Count() { return static_cast<int>(::SendMessageA(Handle(), LB_GETCOUNT, 0, 0)); }

int CheckListBox::Add(const std::string& text) {
    std::wstring wide = WideText(text);
    return static_cast<int>(::SendMessageW(Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str())));
}

void CheckListBox::Clear() { ::SendMessageA(Handle(), LB_RESETCONTENT, 0, 0); }

std::string CheckListBox::ItemText(int index) {
    return NarrowText(WideItemText(index));
}

std::wstring CheckListBox::WideItemText(int index) {
    auto length = ::SendMessageW(Handle(), LB_GETTEXTLEN, index, 0);
    if (length == LB_ERR) return {};
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    ::SendMessageW(Handle(), LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return text;
}

LPARAM CheckListBox::State(int index) { return ::SendMessageA(Handle(), LB_GETITEMDATA, index, 0); }

void CheckListBox::SetState(int index, LPARAM state) {
    if (State(index) == state) return;
    ::SendMessageA(Handle(), LB_SETITEMDATA, index, state);
    NotifyItemStateChange(Handle(), index);
    RECT item;
    if (::SendMessageA(Handle(), LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item)) != LB_ERR)
        ::InvalidateRect(Handle(), &item, FALSE);
}

bool CheckListBox::Checked(int index) { return (State(index) & kItemChecked) != 0; }

void CheckListBox::SetChecked(int index, bool checked) {
    SetState(index, WithFlag(State(index), kItemChecked, checked));
}

void CheckListBox::SetCheckMarks(bool (*mark)(bool checked)) {
    HWND window = Handle();
    ::SendMessageA(window, WM_SETREDRAW, FALSE, 0);
    for (int index = 0, count = Count(); index < count; ++index) {
        LPARAM state = State(index);
        ::SendMessageA(window, LB_SETITEMDATA, index, WithFlag(state, kItemChecked, mark((state & kItemChecked) != 0)));
    }
    ::SendMessageA(window, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(window, nullptr, TRUE);
    NotifyItemsChanged(window);
}

bool CheckListBox::ItemEnabled(int index) { return (State(index) & kItemDisabled) == 0; }

void CheckListBox::SetItemEnabled(int index, bool enabled) {
    SetState(index, WithFlag(State(index), kItemDisabled, !enabled));
}

void CheckListBox::Toggle(int index) {
    if (index >= 0 && index < Count() && ItemEnabled(index)) SetChecked(index, !Checked(index));
}

void CheckListBox::AddItems(const std::vector<std::string>& texts) {
    size_t bytes = 0;
    for (const auto& text : texts) bytes += text.size() + 1;
    ::SendMessageA(Handle(), WM_SETREDRAW, FALSE, 0);
    ::SendMessageA(Handle(), LB_INITSTORAGE, texts.size(), static_cast<LPARAM>(bytes));
    for (const auto& text : texts) Add(text);
    ::SendMessageA(Handle(), WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(Handle(), nullptr, TRUE);
    NotifyItemsChanged(Handle());
}

LRESULT CheckListBox::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case CN_BASE + WM_DRAWITEM:
        DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_CHAR:
        if (wParam == ' ') {
            Toggle(static_cast<int>(::SendMessageA(Handle(), LB_GETCURSEL, 0, 0)));
            return 0;
        }
        break;
    case WM_GETOBJECT:
        if (static_cast<LONG>(lParam) == OBJID_CLIENT) return accessible_.Answer(*this, wParam);
        break;
    case WM_SETFOCUS: {
        LRESULT result = Control::HandleMessage(message, wParam, lParam);
        NotifyItemFocus(Handle());
        return result;
    }
    case CN_BASE + WM_COMMAND:
        if (HIWORD(wParam) == LBN_SELCHANGE) NotifyItemFocus(Handle());
        break;
    case WM_LBUTTONDOWN: {
        LRESULT hit = ::SendMessageA(Handle(), LB_ITEMFROMPOINT, 0, lParam);
        if (HIWORD(hit) == 0 && GET_X_LPARAM(lParam) < kCheckWidth + 2) Toggle(LOWORD(hit));
        break;
    }
    default:
        break;
    }
    return Control::HandleMessage(message, wParam, lParam);
}

void CheckListBox::DrawItem(const DRAWITEMSTRUCT& item) {
    if (item.itemID == static_cast<UINT>(-1)) return;
    int index = static_cast<int>(item.itemID);
    LPARAM state = item.itemData;
    bool enabled = (state & kItemDisabled) == 0 && Enabled();
    bool selected = (item.itemState & ODS_SELECTED) != 0;
    HDC dc = item.hDC;
    RECT rect = item.rcItem;

    RECT box{rect.left, rect.top, rect.left + kCheckWidth, rect.top + kCheckWidth};
    ::FillRect(dc, &box, ::GetSysColorBrush(COLOR_WINDOW));
    UINT checkState = DFCS_BUTTONCHECK | DFCS_FLAT | ((state & kItemChecked) ? DFCS_CHECKED : 0) |
                      (enabled ? 0 : DFCS_INACTIVE);
    ::DrawFrameControl(dc, &box, DFC_BUTTON, checkState);

    RECT text = rect;
    text.left += kCheckWidth + 2;
    ::FillRect(dc, &text, ::GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(!enabled ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    std::wstring caption = WideItemText(index);
    text.left += 1;
    ::DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
                DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    if (item.itemState & ODS_FOCUS) ::DrawFocusRect(dc, &text);
}

}  // namespace toolkit
