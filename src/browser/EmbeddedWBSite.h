// The interfaces the host adds to its browser site: command target, service
// provider, the ambient IDispatch, the document-host handler (both versions in
// one) and the document-host message display. It has no identity of its own:
// its IUnknown is the container site's, which keeps it alive, so the browser
// sees one object with one reference count.
#pragma once

#include <docobj.h>
#include <mshtmhst.h>
#include <servprov.h>

#include <exception>
#include <utility>

namespace browser {

class TEmbeddedWB;

class EmbeddedWBSite final : public IOleCommandTarget,
                             public IServiceProvider,
                             public IDispatch,
                             public IDocHostUIHandler2,
                             public IDocHostShowUI {
public:
    EmbeddedWBSite(TEmbeddedWB& host, IUnknown* site) : host_(&host), site_(site) {}
    // The host is going away: from now on every call gets the answer it gets without hooks.
    void Detach() { host_ = nullptr; }
    // This object's own interfaces, as the site asks for them before its own.
    HRESULT QueryOwnInterface(REFIID iid, void** object);

    // IUnknown: the site's
    IFACEMETHODIMP QueryInterface(REFIID iid, void** object) override { return site_->QueryInterface(iid, object); }
    IFACEMETHODIMP_(ULONG) AddRef() override { return site_->AddRef(); }
    IFACEMETHODIMP_(ULONG) Release() override { return site_->Release(); }

    // IOleCommandTarget
    IFACEMETHODIMP QueryStatus(const GUID*, ULONG, OLECMD[], OLECMDTEXT*) override { return S_OK; }
    IFACEMETHODIMP Exec(const GUID* group, DWORD command, DWORD options, VARIANT* input, VARIANT* output) override;

    // IServiceProvider
    IFACEMETHODIMP QueryService(REFGUID service, REFIID iid, void** object) override;

    // IDispatch: the ambient properties
    IFACEMETHODIMP GetTypeInfoCount(UINT* count) override;
    IFACEMETHODIMP GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    IFACEMETHODIMP GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
    IFACEMETHODIMP Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                          EXCEPINFO* exception, UINT* argumentError) override;

    // IDocHostUIHandler and IDocHostUIHandler2
    IFACEMETHODIMP ShowContextMenu(DWORD id, POINT* point, IUnknown* commandTarget, IDispatch* object) override;
    IFACEMETHODIMP GetHostInfo(DOCHOSTUIINFO* info) override;
    IFACEMETHODIMP ShowUI(DWORD id, IOleInPlaceActiveObject* active, IOleCommandTarget* commandTarget,
                          IOleInPlaceFrame* frame, IOleInPlaceUIWindow* document) override;
    IFACEMETHODIMP HideUI() override;
    IFACEMETHODIMP UpdateUI() override;
    IFACEMETHODIMP EnableModeless(BOOL enable) override;
    IFACEMETHODIMP OnDocWindowActivate(BOOL activate) override;
    IFACEMETHODIMP OnFrameWindowActivate(BOOL activate) override;
    IFACEMETHODIMP ResizeBorder(LPCRECT border, IOleInPlaceUIWindow* window, BOOL frameWindow) override;
    IFACEMETHODIMP TranslateAccelerator(LPMSG message, const GUID* group, DWORD command) override;
    IFACEMETHODIMP GetOptionKeyPath(LPOLESTR* key, DWORD reserved) override;
    IFACEMETHODIMP GetDropTarget(IDropTarget* dropTarget, IDropTarget** replacement) override;
    IFACEMETHODIMP GetExternal(IDispatch** external) override;
    IFACEMETHODIMP TranslateUrl(DWORD translate, LPWSTR url, LPWSTR* translated) override;
    IFACEMETHODIMP FilterDataObject(IDataObject* object, IDataObject** filtered) override;
    IFACEMETHODIMP GetOverrideKeyPath(LPOLESTR* key, DWORD reserved) override;

    // IDocHostShowUI
    IFACEMETHODIMP ShowMessage(HWND window, LPOLESTR text, LPOLESTR caption, DWORD type, LPOLESTR helpFile,
                               DWORD helpContext, LRESULT* result) override;
    IFACEMETHODIMP ShowHelp(HWND window, LPOLESTR helpFile, UINT command, DWORD data, POINT mouse,
                            IDispatch* object) override;

private:
    // Calls the hook when the host has one assigned, else answers; an error
    // from either is shown by the application and reported as E_FAIL.
    template <typename Hook, typename Answer, typename... Args>
    HRESULT Answer(Hook hook, Answer answer, Args&&... args);
    HRESULT ShowScriptError(VARIANT* output);

    TEmbeddedWB* host_;
    IUnknown* site_;  // not counted: the site owns this object
};

}  // namespace browser
