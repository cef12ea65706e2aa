// The container's side of an embedded OLE control in one COM object: client
// site, in-place site and frame, ambient properties (IDispatch) and the
// property-change sink. Interfaces the owning control adds (QuerySiteInterface)
// are asked first and share this object's reference count.
#pragma once

#include <ocidl.h>
#include <oleidl.h>

#include <memory>
#include <vector>

namespace toolkit {

class OleControl;

class OleControlSite final : public IOleClientSite,
                             public IOleInPlaceSite,
                             public IOleInPlaceFrame,
                             public IDispatch,
                             public IPropertyNotifySink {
public:
    explicit OleControlSite(OleControl& owner) : owner_(&owner) {}
    // The owner is going away: from now on the site answers without it.
    void Detach() { owner_ = nullptr; }
    // Keeps part alive as long as the site: interfaces the owner adds live in
    // parts that share the site's reference count, and the control may call
    // them after the owner is gone.
    void Keep(std::shared_ptr<void> part) { parts_.push_back(std::move(part)); }

    // IUnknown
    IFACEMETHODIMP QueryInterface(REFIID iid, void** object) override;
    IFACEMETHODIMP_(ULONG) AddRef() override;
    IFACEMETHODIMP_(ULONG) Release() override;

    // IOleClientSite
    IFACEMETHODIMP SaveObject() override { return E_NOTIMPL; }
    IFACEMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** moniker) override;
    IFACEMETHODIMP GetContainer(IOleContainer** container) override;
    IFACEMETHODIMP ShowObject() override { return S_OK; }
    IFACEMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
    IFACEMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }

    // IOleWindow (of both the in-place site and the frame)
    IFACEMETHODIMP GetWindow(HWND* window) override;
    IFACEMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IOleInPlaceSite
    IFACEMETHODIMP CanInPlaceActivate() override { return S_OK; }
    IFACEMETHODIMP OnInPlaceActivate() override { return S_OK; }
    IFACEMETHODIMP OnUIActivate() override { return S_OK; }
    IFACEMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, LPRECT position,
                                    LPRECT clip, LPOLEINPLACEFRAMEINFO frameInfo) override;
    IFACEMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
    IFACEMETHODIMP OnUIDeactivate(BOOL) override { return S_OK; }
    IFACEMETHODIMP OnInPlaceDeactivate() override { return S_OK; }
    IFACEMETHODIMP DiscardUndoState() override { return E_NOTIMPL; }
    IFACEMETHODIMP DeactivateAndUndo() override { return E_NOTIMPL; }
    IFACEMETHODIMP OnPosRectChange(LPCRECT) override { return S_OK; }

    // IOleInPlaceUIWindow and IOleInPlaceFrame: no tool space, menus or status line.
    IFACEMETHODIMP GetBorder(LPRECT) override { return INPLACE_E_NOTOOLSPACE; }
    IFACEMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS) override { return INPLACE_E_NOTOOLSPACE; }
    IFACEMETHODIMP SetBorderSpace(LPCBORDERWIDTHS) override { return S_OK; }
    IFACEMETHODIMP SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }
    IFACEMETHODIMP InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return E_NOTIMPL; }
    IFACEMETHODIMP SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
    IFACEMETHODIMP RemoveMenus(HMENU) override { return E_NOTIMPL; }
    IFACEMETHODIMP SetStatusText(LPCOLESTR) override { return S_OK; }
    IFACEMETHODIMP EnableModeless(BOOL) override { return S_OK; }
    IFACEMETHODIMP TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

    // IDispatch: ambient properties
    IFACEMETHODIMP GetTypeInfoCount(UINT* count) override;
    IFACEMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
    IFACEMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    IFACEMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                          UINT*) override;

    // IPropertyNotifySink
    IFACEMETHODIMP OnChanged(DISPID) override { return S_OK; }
    IFACEMETHODIMP OnRequestEdit(DISPID) override { return S_OK; }

private:
    ~OleControlSite() = default;

    LONG references_ = 1;
    OleControl* owner_;
    std::vector<std::shared_ptr<void>> parts_;
};

}  // namespace toolkit
