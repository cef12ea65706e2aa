/*
 * The check list keeps its items in items_ and mirrors them into an owner-drawn system list box.
 * ShowItems copies texts and state bits into the window, ShowState and SetCheckMarks rewrite the
 * item data after changes, and DrawItem paints each row from items_. Changes made while no window
 * exists stay in items_ and reach the window when CreateWnd calls ShowItems(0). Adding, clearing
 * and the state setters are followed by a notification to assistive tools. Space on the selected
 * item or a click in the check-box column toggles it, and WM_GETOBJECT for the client area gets
 * the accessible object.
 */
#include "toolkit/CheckListBox.h"

#include <windowsx.h>

#include "toolkit/Error.h"
#include "toolkit/Text.h"

namespace toolkit {

namespace {
// In the 96-DPI layout.
constexpr int kItemHeight = 13;
// Side of the square check box at the left of each row; the text area starts two pixels to its
// right.
constexpr int kCheckWidth = 13;
constexpr char kRefused[] = "The list cannot take more items.";

// Drawing stays off while it lives, whatever ends it; then the window is drawn anew.
class RedrawSuspended {
public:
    explicit RedrawSuspended(HWND window) : window_(window) { ::SendMessageW(window_, WM_SETREDRAW, FALSE, 0); }
    RedrawSuspended(const RedrawSuspended&) = delete;
    RedrawSuspended& operator=(const RedrawSuspended&) = delete;
    ~RedrawSuspended() {
        ::SendMessageW(window_, WM_SETREDRAW, TRUE, 0);
        ::InvalidateRect(window_, nullptr, TRUE);
    }

private:
    HWND window_;
};
}  // namespace

CheckListBox::CheckListBox(Control* parent) : Control(parent) {}

LPARAM CheckListBox::ItemData(const Item& item) {
    // Example: a checked, greyed item gives 1 | 2 = 3; an unchecked, available item gives 0.
    return (item.checked ? kItemChecked : 0) | (item.enabled ? 0 : kItemDisabled);
}

void CheckListBox::GetCreateParams(CreateParams& params) {
    Control::GetCreateParams(params);
    params.className = "LISTBOX";
    params.systemClass = true;
    // LBS_HASSTRINGS keeps the texts in the window so LB_GETTEXT works from outside;
    // LBS_OWNERDRAWFIXED makes the parent get WM_DRAWITEM, which Control::HandleMessage reflects
    // back here as CN_BASE + WM_DRAWITEM.
    params.style |= WS_VSCROLL | WS_TABSTOP | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT |
                    LBS_WANTKEYBOARDINPUT;
}

void CheckListBox::CreateWnd() {
    ::SendMessageA(Handle(), LB_SETITEMHEIGHT, 0, Scaled(kItemHeight));
    // The row height is set before any item goes in; items added while there was no window are
    // handed over now, and refused ones are already dropped from items_ when the error is thrown.
    if (!ShowItems(0)) throw Error(kRefused);
}

void CheckListBox::DpiChanged() {
    if (!HandleAllocated()) return;
    ::SendMessageA(Handle(), LB_SETITEMHEIGHT, 0, Scaled(kItemHeight));
    ::InvalidateRect(Handle(), nullptr, TRUE);
}

// The item is stored first; if the window refuses it, ShowNewItems drops it and throws, so the
// index is never returned.
int CheckListBox::Add(const std::string& text) {
    items_.push_back({text});
    ShowNewItems(items_.size() - 1);
    return Count() - 1;
}

void CheckListBox::AddItems(const std::vector<std::string>& texts) {
    size_t first = items_.size();
    for (const auto& text : texts) items_.push_back({text});
    ShowNewItems(first);
}

void CheckListBox::Clear() {
    // The stored items go even without a window, so a later window starts empty.
    items_.clear();
    if (!HandleAllocated()) return;
    ::SendMessageA(Handle(), LB_RESETCONTENT, 0, 0);
    NotifyItemsChanged(Handle());
}

void CheckListBox::ShowNewItems(size_t first) {
    if (!HandleAllocated()) return;
    bool taken = ShowItems(first);
    // The notification goes out before the throw, so assistive tools hear of the items that were
    // taken even when some were refused.
    NotifyItemsChanged(Handle());
    if (!taken) throw Error(kRefused);
}

// The one place where the texts go into the window, in UTF-16: the list box of
// common controls 6 is a Unicode window, and ANSI texts would be converted
// through fixed-size buffers.
bool CheckListBox::ShowItems(size_t first) {
    // Nothing new counts as taken, so an empty AddItems succeeds.
    if (first >= items_.size()) return true;
    HWND window = Handle();
    std::vector<std::wstring> texts;
    size_t bytes = 0;
    for (size_t index = first; index < items_.size(); ++index) {
        texts.push_back(WideText(items_[index].text));
        // Example: texts of 3 and 5 characters give (4 + 6) * 2 = 20 bytes for LB_INITSTORAGE to
        // reserve.
        bytes += (texts.back().size() + 1) * sizeof(wchar_t);
    }
    RedrawSuspended suspended(window);
    ::SendMessageW(window, LB_INITSTORAGE, texts.size(), static_cast<LPARAM>(bytes));
    for (size_t index = first; index < items_.size(); ++index) {
        // index - first maps the item's index to its entry in texts.
        LRESULT at = ::SendMessageW(window, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(texts[index - first].c_str()));
        if (at < 0) {
            // The refused item and every one after it go, so items_ and the window keep the same
            // count and order.
            items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index), items_.end());
            return false;
        }
        ::SendMessageW(window, LB_SETITEMDATA, at, ItemData(items_[index]));
    }
    return true;
}

void CheckListBox::ShowState(int index) {
    if (!HandleAllocated()) return;
    ::SendMessageA(Handle(), LB_SETITEMDATA, index, ItemData(items_.at(index)));
    NotifyItemStateChange(Handle(), index);
    RECT rect;
    if (::SendMessageA(Handle(), LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect)) != LB_ERR)
        ::InvalidateRect(Handle(), &rect, FALSE);
}

void CheckListBox::SetChecked(int index, bool checked) {
    // An unchanged state returns early, with no redraw or notification.
    if (items_.at(index).checked == checked) return;
    items_[index].checked = checked;
    ShowState(index);
}

void CheckListBox::SetItemEnabled(int index, bool enabled) {
    if (items_.at(index).enabled == enabled) return;
    items_[index].enabled = enabled;
    ShowState(index);
}

void CheckListBox::SetCheckMarks(bool (*mark)(bool checked)) {
    // Example: a function returning !checked turns every mark over; the stored marks change even
    // without a window.
    for (Item& item : items_) item.checked = mark(item.checked);
    if (!HandleAllocated()) return;
    HWND window = Handle();
    {
        RedrawSuspended suspended(window);
        // Count() matches the window's count because ShowItems drops what the window refused.
        for (int index = 0; index < Count(); ++index)
            ::SendMessageA(window, LB_SETITEMDATA, index, ItemData(items_[index]));
    }
    NotifyItemsChanged(window);
}

void CheckListBox::Toggle(int index) {
    // Out-of-range indexes, such as LB_ERR (-1) from LB_GETCURSEL when nothing is selected, and
    // greyed items are ignored.
    if (index >= 0 && index < Count() && ItemEnabled(index)) SetChecked(index, !Checked(index));
}

LRESULT CheckListBox::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case CN_BASE + WM_DRAWITEM:
            DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            // TRUE tells the reflecting parent that the item was drawn.
            return TRUE;
        case WM_CHAR:
            if (wParam == ' ') {
                Toggle(static_cast<int>(::SendMessageA(Handle(), LB_GETCURSEL, 0, 0)));
                // Returning 0 keeps the list box's own handling of Space out.
                return 0;
            }
            break;
        case WM_GETOBJECT:
            if (static_cast<LONG>(lParam) == OBJID_CLIENT) return accessible_.Answer(*this, wParam);
            break;
        case WM_SETFOCUS: {
            LRESULT result = Control::HandleMessage(message, wParam, lParam);
            // Base handling runs first so the list has the focus when the focus event is raised.
            NotifyItemFocus(Handle());
            return result;
        }
        case CN_BASE + WM_COMMAND:
            if (HIWORD(wParam) == LBN_SELCHANGE) NotifyItemFocus(Handle());
            break;
        case WM_LBUTTONDOWN: {
            // LB_ITEMFROMPOINT gives the row in LOWORD and a nonzero HIWORD outside the client
            // area. At 96 DPI a click with x below 13 + 2 = 15 toggles; the message still goes on,
            // so the list box also selects the row.
            LRESULT hit = ::SendMessageA(Handle(), LB_ITEMFROMPOINT, 0, lParam);
            if (HIWORD(hit) == 0 && GET_X_LPARAM(lParam) < Scaled(kCheckWidth) + 2) Toggle(LOWORD(hit));
            break;
        }
        default:
            break;
    }
    return Control::HandleMessage(message, wParam, lParam);
}

// Drawn from the items kept here, never from texts read back from the window.
void CheckListBox::DrawItem(const DRAWITEMSTRUCT& item) {
    // An itemID past the items, as for an empty list, draws nothing.
    if (item.itemID >= items_.size()) return;
    const Item& shown = items_[item.itemID];
    // A row shows greyed when the item is greyed or the whole list is disabled.
    bool enabled = shown.enabled && Enabled();
    bool selected = (item.itemState & ODS_SELECTED) != 0;
    HDC dc = item.hDC;
    RECT rect = item.rcItem;

    const int checkWidth = Scaled(kCheckWidth);
    RECT box{rect.left, rect.top, rect.left + checkWidth, rect.top + checkWidth};
    ::FillRect(dc, &box, ::GetSysColorBrush(COLOR_WINDOW));
    UINT checkState = DFCS_BUTTONCHECK | DFCS_FLAT | (shown.checked ? DFCS_CHECKED : 0) | (enabled ? 0 : DFCS_INACTIVE);
    ::DrawFrameControl(dc, &box, DFC_BUTTON, checkState);

    RECT text = rect;
    text.left += checkWidth + 2;
    ::FillRect(dc, &text, ::GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(!enabled ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    std::wstring caption = WideText(shown.text);
    // One pixel more inset for the text; the focus rectangle is drawn around this same area,
    // leaving the check box out.
    text.left += 1;
    ::DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
                DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    if (item.itemState & ODS_FOCUS) ::DrawFocusRect(dc, &text);
}

}  // namespace toolkit
