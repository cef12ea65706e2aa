/*
 * Implements the container's COM side for an OleControl. QueryInterface asks the owner first, then
 * a fixed table that maps every listed interface to this one object; lifetime follows a plain
 * interlocked count that starts at one. Window, window context and ambient reads go through
 * owner_, which Detach clears, so after the owner is gone they fail or report members as not found
 * instead of touching it.
 */
#include "toolkit/OleControlSite.h"

#include <shlwapi.h>

#include "toolkit/OleControl.h"

namespace toolkit {

IFACEMETHODIMP OleControlSite::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    // The owner's answer wins, so a derived control can replace any interface in the table below.
    if (owner_ && SUCCEEDED(owner_->QuerySiteInterface(iid, object))) return S_OK;
    // IOleWindow and IOleInPlaceUIWindow are each inherited along two paths, so QITABENTMULTI
    // names the base to cast through.
    static const QITAB table[] = {
        QITABENT(OleControlSite, IOleClientSite),
        QITABENTMULTI(OleControlSite, IOleWindow, IOleInPlaceSite),
        QITABENT(OleControlSite, IOleInPlaceSite),
        QITABENTMULTI(OleControlSite, IOleInPlaceUIWindow, IOleInPlaceFrame),
        QITABENT(OleControlSite, IOleInPlaceFrame),
        QITABENT(OleControlSite, IDispatch),
        QITABENT(OleControlSite, IPropertyNotifySink),
        {nullptr, 0},
    };
    return ::QISearch(this, table, iid, object);
}

IFACEMETHODIMP_(ULONG) OleControlSite::AddRef() {
    return ::InterlockedIncrement(&references_);
}

IFACEMETHODIMP_(ULONG) OleControlSite::Release() {
    ULONG count = ::InterlockedDecrement(&references_);
    // The count is returned from the local copy, since the object may already be deleted.
    if (count == 0) delete this;
    return count;
}

IFACEMETHODIMP OleControlSite::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
    if (moniker) *moniker = nullptr;
    return E_NOTIMPL;
}

IFACEMETHODIMP OleControlSite::GetContainer(IOleContainer** container) {
    if (container) *container = nullptr;
    return E_NOINTERFACE;
}

IFACEMETHODIMP OleControlSite::GetWindow(HWND* window) {
    if (!window) return E_POINTER;
    *window = owner_ && owner_->HandleAllocated() ? owner_->Handle() : nullptr;
    // Without a window, whether not yet made or with the owner detached, the call fails.
    return *window ? S_OK : E_FAIL;
}

IFACEMETHODIMP OleControlSite::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document,
                                                LPRECT position, LPRECT clip, LPOLEINPLACEFRAMEINFO frameInfo) {
    if (!frame || !document || !position || !clip || !frameInfo) return E_POINTER;
    if (!owner_ || !owner_->HandleAllocated()) return E_FAIL;
    *frame = static_cast<IOleInPlaceFrame*>(this);
    // The frame is this object, handed out with a reference the caller releases; no document
    // window is given, so the control works against the frame alone.
    AddRef();
    *document = nullptr;
    *position = owner_->ClientRect();
    *clip = *position;
    frameInfo->fMDIApp = FALSE;
    // The frame window is the top-level window that holds the control.
    frameInfo->hwndFrame = ::GetAncestor(owner_->Handle(), GA_ROOT);
    frameInfo->haccel = nullptr;
    frameInfo->cAccelEntries = 0;
    return S_OK;
}

IFACEMETHODIMP OleControlSite::GetTypeInfoCount(UINT* count) {
    if (count) *count = 0;
    return E_NOTIMPL;
}

IFACEMETHODIMP OleControlSite::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info) *info = nullptr;
    return E_NOTIMPL;
}

IFACEMETHODIMP OleControlSite::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                      EXCEPINFO*, UINT*) {
    if (!owner_) return DISP_E_MEMBERNOTFOUND;
    return owner_->InvokeAmbient(id, flags, params, result);
}

}  // namespace toolkit
