/*
 * Exposes a check list box to accessibility clients through IAccessible. The list is child 0
 * (CHILDID_SELF), and its items are children 1 to Count, each a check button. Names, states,
 * places and default actions are read from the CheckListItems and its list window at the moment of
 * each call. CheckListAccessibleHolder creates the object on its first Answer and disconnects it
 * when destroyed; after that, the methods that read the list return RPC_E_DISCONNECTED. The Notify
 * functions raise the events clients follow when an item's state, the focus or the set of items
 * changes.
 */
#include "toolkit/CheckListAccessible.h"

#include <shlwapi.h>

#include <new>
#include <string>

#include "toolkit/Text.h"

namespace toolkit {

namespace {

// Items are children 1 to Count; 0 (CHILDID_SELF) is the list itself.
LONG ChildId(int index) {
    return index + 1;
}

// Runs a method's body: no exception leaves a COM method.
template <typename Body>
HRESULT Guarded(Body body) {
    // bad_alloc is caught before std::exception, from which it derives, so it keeps its own code.
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const std::exception&) {
        return E_FAIL;
    }
}

HRESULT ReturnText(const std::string& text, BSTR* out) {
    // S_FALSE with *out left null tells the client that the element has no such text.
    if (text.empty()) return S_FALSE;
    *out = ::SysAllocString(WideText(text).c_str());
    // SysAllocString gives null when it cannot allocate.
    return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT ReturnChild(LONG child, VARIANT* out) {
    // Serves both child identifiers and role or state flags, which are all VT_I4.
    out->vt = VT_I4;
    out->lVal = child;
    return S_OK;
}

HRESULT ReturnNothing(VARIANT* out) {
    // S_FALSE with an empty value means no element answers.
    out->vt = VT_EMPTY;
    return S_FALSE;
}

int CaretIndex(HWND list) {
    return static_cast<int>(::SendMessageA(list, LB_GETCARETINDEX, 0, 0));
}

int SelectedIndex(HWND list) {
    // LB_ERR (-1) when no item is selected.
    return static_cast<int>(::SendMessageA(list, LB_GETCURSEL, 0, 0));
}

// The item's rectangle in the list's client coordinates; false for no item.
bool ItemRect(HWND list, int index, RECT& rect) {
    // LB_GETITEMRECT answers LB_ERR for an index outside the list.
    return ::SendMessageA(list, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect)) != LB_ERR;
}

}  // namespace

void CheckListAccessible::Disconnect() {
    // list_ is cleared first, so a call arriving during or after the disconnection finds no list
    // and answers RPC_E_DISCONNECTED.
    list_ = nullptr;
    ::CoDisconnectObject(static_cast<IAccessible*>(this), 0);
}

IFACEMETHODIMP CheckListAccessible::QueryInterface(REFIID iid, void** object) {
    // IDispatch is reached through the IAccessible base; the empty entry ends the table.
    static const QITAB table[] = {
        QITABENT(CheckListAccessible, IAccessible),
        QITABENTMULTI(CheckListAccessible, IDispatch, IAccessible),
        {},
    };
    return ::QISearch(this, table, iid, object);
}

IFACEMETHODIMP_(ULONG) CheckListAccessible::AddRef() {
    // Interlocked, because clients may call from other threads.
    return ::InterlockedIncrement(&references_);
}

IFACEMETHODIMP_(ULONG) CheckListAccessible::Release() {
    ULONG count = ::InterlockedDecrement(&references_);
    // The object frees itself when the last reference goes, whether the holder's or a client's.
    if (count == 0) delete this;
    return count;
}

IFACEMETHODIMP CheckListAccessible::GetTypeInfoCount(UINT* count) {
    // No type information is offered, so GetTypeInfo answers E_NOTIMPL.
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
}

IFACEMETHODIMP CheckListAccessible::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info) *info = nullptr;
    return E_NOTIMPL;
}

HRESULT CheckListAccessible::ItemOf(const VARIANT& child, int& index) {
    // With Count 3: child 0 is the list, 1 is item 0, 3 is item 2, and 4 or -1 is E_INVALIDARG.
    if (!list_) return RPC_E_DISCONNECTED;
    if (child.vt != VT_I4) return E_INVALIDARG;
    if (child.lVal == CHILDID_SELF) {
        index = kSelf;
        return S_OK;
    }
    if (child.lVal < 1 || child.lVal > list_->Count()) return E_INVALIDARG;
    index = child.lVal - 1;
    return S_OK;
}

template <typename Body>
HRESULT CheckListAccessible::ForList(Body body) {
    // The check comes first, so the body may use list_ without testing it.
    if (!list_) return RPC_E_DISCONNECTED;
    return Guarded(body);
}

template <typename Body>
HRESULT CheckListAccessible::ForChild(const VARIANT& child, Body body) {
    // ItemOf runs inside Guarded because it reads Count, which may throw.
    return Guarded([&] {
        int index;
        HRESULT result = ItemOf(child, index);
        return FAILED(result) ? result : body(index);
    });
}

IFACEMETHODIMP CheckListAccessible::get_accParent(IDispatch** parent) {
    if (!parent) return E_POINTER;
    *parent = nullptr;
    return ForList([&] {
        // The parent is the list window's own accessible object, which holds this client area.
        return ::AccessibleObjectFromWindow(list_->ListWindow(), OBJID_WINDOW, IID_IDispatch,
                                            reinterpret_cast<void**>(parent));
    });
}

IFACEMETHODIMP CheckListAccessible::get_accChildCount(long* count) {
    if (!count) return E_POINTER;
    return ForList([&] {
        *count = list_->Count();
        return S_OK;
    });
}

IFACEMETHODIMP CheckListAccessible::get_accChild(VARIANT child, IDispatch** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    return ForChild(child, [&](int index) {
        // The items are simple elements, known only by their child identifiers.
        return index == kSelf ? E_INVALIDARG : S_FALSE;
    });
}

IFACEMETHODIMP CheckListAccessible::get_accName(VARIANT child, BSTR* name) {
    if (!name) return E_POINTER;
    *name = nullptr;
    return ForChild(child, [&](int index) {
        // An empty item text or list name becomes S_FALSE with no string.
        return ReturnText(index == kSelf ? list_->ListName() : list_->ItemText(index), name);
    });
}

HRESULT CheckListAccessible::NoText(const VARIANT& child, BSTR* out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    // Answers a text property that no element has: once the child is valid, DISP_E_MEMBERNOTFOUND.
    return ForChild(child, [](int) { return DISP_E_MEMBERNOTFOUND; });
}

IFACEMETHODIMP CheckListAccessible::get_accHelpTopic(BSTR* file, VARIANT, long* topic) {
    if (file) *file = nullptr;
    if (topic) *topic = -1;
    // No child is checked here; only the connection decides the answer.
    return list_ ? DISP_E_MEMBERNOTFOUND : RPC_E_DISCONNECTED;
}

IFACEMETHODIMP CheckListAccessible::get_accRole(VARIANT child, VARIANT* role) {
    if (!role) return E_POINTER;
    role->vt = VT_EMPTY;
    return ForChild(child, [&](int index) {
        // The list is a list, and each item is a check button.
        return ReturnChild(index == kSelf ? ROLE_SYSTEM_LIST : ROLE_SYSTEM_CHECKBUTTON, role);
    });
}

IFACEMETHODIMP CheckListAccessible::get_accState(VARIANT child, VARIANT* state) {
    if (!state) return E_POINTER;
    state->vt = VT_EMPTY;
    return ForChild(child, [&](int index) {
        HWND window = list_->ListWindow();
        bool focused = ::GetFocus() == window;
        // Every element can take focus, and a disabled list window makes every element
        // unavailable.
        LONG flags = STATE_SYSTEM_FOCUSABLE | (::IsWindowEnabled(window) ? 0 : STATE_SYSTEM_UNAVAILABLE);
        if (index == kSelf) {
            if (focused) flags |= STATE_SYSTEM_FOCUSED;
            if (!::IsWindowVisible(window)) flags |= STATE_SYSTEM_INVISIBLE;
            return ReturnChild(flags, state);
        }
        flags |= STATE_SYSTEM_SELECTABLE;
        if (list_->Checked(index)) flags |= STATE_SYSTEM_CHECKED;
        // A greyed item (one already converted) cannot be changed, as it is drawn.
        if (!list_->ItemEnabled(index)) flags |= STATE_SYSTEM_UNAVAILABLE;
        if (SelectedIndex(window) == index) flags |= STATE_SYSTEM_SELECTED;
        if (focused && CaretIndex(window) == index) flags |= STATE_SYSTEM_FOCUSED;
        RECT item, client, visible;
        ::GetClientRect(window, &client);
        // An item scrolled out of view is offscreen: a rectangle from 200 to 216 does not meet a
        // client area 150 high.
        if (!ItemRect(window, index, item) || !::IntersectRect(&visible, &item, &client))
            flags |= STATE_SYSTEM_OFFSCREEN;
        return ReturnChild(flags, state);
    });
}

IFACEMETHODIMP CheckListAccessible::get_accFocus(VARIANT* focus) {
    if (!focus) return E_POINTER;
    focus->vt = VT_EMPTY;
    return ForList([&] {
        HWND window = list_->ListWindow();
        // While the focus is elsewhere, no element has it.
        if (::GetFocus() != window) return ReturnNothing(focus);
        int caret = CaretIndex(window);
        // A caret outside the items, as in an empty list, names the list itself.
        return ReturnChild(caret >= 0 && caret < list_->Count() ? ChildId(caret) : CHILDID_SELF, focus);
    });
}

IFACEMETHODIMP CheckListAccessible::get_accSelection(VARIANT* selection) {
    if (!selection) return E_POINTER;
    selection->vt = VT_EMPTY;
    return ForList([&] {
        // At most one item is reported, the selected one.
        int selected = SelectedIndex(list_->ListWindow());
        return selected >= 0 ? ReturnChild(ChildId(selected), selection) : ReturnNothing(selection);
    });
}

IFACEMETHODIMP CheckListAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
    if (!action) return E_POINTER;
    *action = nullptr;
    return ForChild(child, [&](int index) {
        // The list has no default action; an item's action names what toggling would do.
        if (index == kSelf) return DISP_E_MEMBERNOTFOUND;
        return ReturnText(list_->Checked(index) ? "Uncheck" : "Check", action);
    });
}

IFACEMETHODIMP CheckListAccessible::accSelect(long, VARIANT child) {
    // Selection by clients is not supported, but a bad child still gets its own error first.
    return ForChild(child, [](int) { return DISP_E_MEMBERNOTFOUND; });
}

IFACEMETHODIMP CheckListAccessible::accLocation(long* left, long* top, long* width, long* height, VARIANT child) {
    if (!left || !top || !width || !height) return E_POINTER;
    *left = *top = *width = *height = 0;
    return ForChild(child, [&](int index) {
        HWND window = list_->ListWindow();
        RECT rect;
        if (index == kSelf)
            ::GetClientRect(window, &rect);
        else if (!ItemRect(window, index, rect))
            return E_FAIL;
        ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
        *left = rect.left;
        *top = rect.top;
        *width = rect.right - rect.left;
        *height = rect.bottom - rect.top;
        return S_OK;
    });
}

IFACEMETHODIMP CheckListAccessible::accNavigate(long direction, VARIANT start, VARIANT* end) {
    if (!end) return E_POINTER;
    end->vt = VT_EMPTY;
    return ForChild(start, [&](int index) {
        int count = list_->Count();
        int target;
        switch (direction) {
            case NAVDIR_FIRSTCHILD:
            case NAVDIR_LASTCHILD:
                // Items have no children; the list's siblings are its window's to find.
                if (index != kSelf) return E_INVALIDARG;
                // In an empty list the last child is -1, which the range check below turns into
                // nothing.
                target = direction == NAVDIR_FIRSTCHILD ? 0 : count - 1;
                break;
            case NAVDIR_NEXT:
            case NAVDIR_DOWN:
            case NAVDIR_PREVIOUS:
            case NAVDIR_UP:
                if (index == kSelf) return DISP_E_MEMBERNOTFOUND;
                // From item 2 of 3, next gives 3, which is past the end, so the answer is nothing.
                target = direction == NAVDIR_NEXT || direction == NAVDIR_DOWN ? index + 1 : index - 1;
                break;
            case NAVDIR_LEFT:
            case NAVDIR_RIGHT:
                if (index == kSelf) return DISP_E_MEMBERNOTFOUND;
                // One column, so no item has a left or right neighbour.
                return ReturnNothing(end);
            default:
                return E_INVALIDARG;
        }
        return target >= 0 && target < count ? ReturnChild(ChildId(target), end) : ReturnNothing(end);
    });
}

IFACEMETHODIMP CheckListAccessible::accHitTest(long left, long top, VARIANT* child) {
    if (!child) return E_POINTER;
    child->vt = VT_EMPTY;
    return ForList([&] {
        HWND window = list_->ListWindow();
        // Clients give screen coordinates, and the list box takes client ones.
        POINT point{left, top};
        ::ScreenToClient(window, &point);
        RECT client;
        ::GetClientRect(window, &client);
        // A point outside the client area belongs to no element here.
        if (!::PtInRect(&client, point)) return ReturnNothing(child);
        LRESULT hit = ::SendMessageA(window, LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
        // A non-zero high word, or an index past the last item, counts as the list itself, not an
        // item.
        bool onItem = HIWORD(hit) == 0 && static_cast<int>(LOWORD(hit)) < list_->Count();
        return ReturnChild(onItem ? ChildId(LOWORD(hit)) : CHILDID_SELF, child);
    });
}

IFACEMETHODIMP CheckListAccessible::accDoDefaultAction(VARIANT child) {
    return ForChild(child, [&](int index) {
        if (index == kSelf) return DISP_E_MEMBERNOTFOUND;
        // Only what the user could do with Space.
        if (!list_->ItemEnabled(index) || !::IsWindowEnabled(list_->ListWindow())) return E_FAIL;
        list_->Toggle(index);
        return S_OK;
    });
}

CheckListAccessibleHolder::~CheckListAccessibleHolder() {
    // Disconnecting stops the object, which clients may still hold, from reaching a list that no
    // longer exists.
    if (object_) object_->Disconnect();
}

LRESULT CheckListAccessibleHolder::Answer(CheckListItems& list, WPARAM wParam) {
    // Created on the first request and reused afterwards, so every client sees the same object.
    if (!object_) object_.Attach(new CheckListAccessible(list));
    return ::LresultFromObject(IID_IAccessible, wParam, static_cast<IAccessible*>(object_.Get()));
}

void NotifyItemStateChange(HWND list, int index) {
    ::NotifyWinEvent(EVENT_OBJECT_STATECHANGE, list, OBJID_CLIENT, ChildId(index));
}

void NotifyItemFocus(HWND list) {
    // Focus events are raised only while the list has the keyboard, and only for a caret on an
    // existing item, so an empty list raises none.
    if (::GetFocus() != list) return;
    int caret = CaretIndex(list);
    if (caret >= 0 && caret < static_cast<int>(::SendMessageA(list, LB_GETCOUNT, 0, 0)))
        ::NotifyWinEvent(EVENT_OBJECT_FOCUS, list, OBJID_CLIENT, ChildId(caret));
}

void NotifyItemsChanged(HWND list) {
    ::NotifyWinEvent(EVENT_OBJECT_REORDER, list, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace toolkit
