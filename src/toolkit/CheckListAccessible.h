// What assistive tools see of a check list: the list itself, its items as check
// boxes with their names and states, and the events that tell them of changes.
// The system has no accessible object for an owner-drawn list box that knows
// our check marks (and Wine has none for list boxes at all), so the list
// answers WM_GETOBJECT with this one.
#pragma once

#include <oleacc.h>
#include <wrl/client.h>

#include "toolkit/CheckListItems.h"

namespace toolkit {

class CheckListAccessible final : public IAccessible {
public:
    explicit CheckListAccessible(CheckListItems& list) : list_(&list) {}
    // Cuts the object off from a list that goes away: later calls fail, and
    // other processes' references are dropped.
    void Disconnect();

    IFACEMETHODIMP QueryInterface(REFIID iid, void** object) override;
    IFACEMETHODIMP_(ULONG) AddRef() override;
    IFACEMETHODIMP_(ULONG) Release() override;

    IFACEMETHODIMP GetTypeInfoCount(UINT* count) override;
    IFACEMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
    IFACEMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    IFACEMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    IFACEMETHODIMP get_accParent(IDispatch** parent) override;
    IFACEMETHODIMP get_accChildCount(long* count) override;
    IFACEMETHODIMP get_accChild(VARIANT child, IDispatch** object) override;
    IFACEMETHODIMP get_accName(VARIANT child, BSTR* name) override;
    IFACEMETHODIMP get_accValue(VARIANT child, BSTR* value) override { return NoText(child, value); }
    IFACEMETHODIMP get_accDescription(VARIANT child, BSTR* description) override { return NoText(child, description); }
    IFACEMETHODIMP get_accRole(VARIANT child, VARIANT* role) override;
    IFACEMETHODIMP get_accState(VARIANT child, VARIANT* state) override;
    IFACEMETHODIMP get_accHelp(VARIANT child, BSTR* help) override { return NoText(child, help); }
    IFACEMETHODIMP get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override;
    IFACEMETHODIMP get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override { return NoText(child, shortcut); }
    IFACEMETHODIMP get_accFocus(VARIANT* focus) override;
    IFACEMETHODIMP get_accSelection(VARIANT* selection) override;
    IFACEMETHODIMP get_accDefaultAction(VARIANT child, BSTR* action) override;
    IFACEMETHODIMP accSelect(long flags, VARIANT child) override;
    IFACEMETHODIMP accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
    IFACEMETHODIMP accNavigate(long direction, VARIANT start, VARIANT* end) override;
    IFACEMETHODIMP accHitTest(long left, long top, VARIANT* child) override;
    IFACEMETHODIMP accDoDefaultAction(VARIANT child) override;
    IFACEMETHODIMP put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    IFACEMETHODIMP put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    ~CheckListAccessible() = default;
    // The list's item a child identifier names, kSelf for the list itself;
    // E_INVALIDARG when it names neither, an error when the list is gone.
    HRESULT ItemOf(const VARIANT& child, int& index);
    // Run a method's body (no exception leaves it) for the list, or for the item
    // a child identifier names (kSelf for the list itself).
    template <typename Body>
    HRESULT ForList(Body body);
    template <typename Body>
    HRESULT ForChild(const VARIANT& child, Body body);
    static constexpr int kSelf = -1;
    // The answer for what the list does not have: values, descriptions, help, shortcuts.
    HRESULT NoText(const VARIANT& child, BSTR* out);

    LONG references_ = 1;
    CheckListItems* list_;
};

// The check list's accessible object, made when first asked for and cut off
// from the list when the list goes.
class CheckListAccessibleHolder {
public:
    CheckListAccessibleHolder() = default;
    CheckListAccessibleHolder(const CheckListAccessibleHolder&) = delete;
    CheckListAccessibleHolder& operator=(const CheckListAccessibleHolder&) = delete;
    ~CheckListAccessibleHolder();
    // The answer to WM_GETOBJECT for OBJID_CLIENT.
    LRESULT Answer(CheckListItems& list, WPARAM wParam);

private:
    Microsoft::WRL::ComPtr<CheckListAccessible> object_;
};

// Tell assistive tools that an item's check mark or greyed state changed.
void NotifyItemStateChange(HWND list, int index);
// Tell them which item has the keyboard, when the list has it.
void NotifyItemFocus(HWND list);
// Tell them that many items changed at once.
void NotifyItemsChanged(HWND list);

}  // namespace toolkit
