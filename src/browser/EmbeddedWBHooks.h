// The host's hook events. Those standing for one of the browser's calls into
// the host receive that call's arguments and return what the host answers; the
// others receive the host as sender.
#pragma once

#include <docobj.h>
#include <mshtmhst.h>
#include <oaidl.h>

#include <functional>
#include <string>

namespace browser {

// Declared only, so the hooks can take TEmbeddedWB& while EmbeddedWB.h includes this header.
class TEmbeddedWB;

// TEmbeddedWB inherits these members, and the site reaches each one through a pointer to its
// member. An empty std::function counts as unassigned, and the site then gives its fixed default
// answer.
class EmbeddedWBHooks {
public:
    // Never called for the property read of kAmbientDownloadControl, which the site answers
    // itself.
    std::function<HRESULT(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                          EXCEPINFO* exception, UINT* argumentError)>
        OnInvoke;
    std::function<HRESULT(UINT* count)> OnGetTypeInfoCount;
    std::function<HRESULT(UINT index, LCID locale, ITypeInfo** info)> OnGetTypeInfo;
    std::function<HRESULT(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids)> OnGetIDsOfNames;

    // Receives the record after the host has filled it.
    std::function<HRESULT(DOCHOSTUIINFO& info)> OnGetHostInfo;
    std::function<HRESULT(DWORD id, POINT* point, IUnknown* commandTarget, IDispatch* object)> OnShowContextMenu;
    std::function<HRESULT(DWORD id, IOleInPlaceActiveObject* active, IOleCommandTarget* commandTarget,
                          IOleInPlaceFrame* frame, IOleInPlaceUIWindow* document)>
        OnShowUI;
    std::function<HRESULT()> OnHideUI;
    std::function<HRESULT()> OnUpdateUI;
    std::function<HRESULT(BOOL enable)> OnEnableModeless;
    std::function<HRESULT(BOOL activate)> OnOnDocWindowActivate;
    std::function<HRESULT(BOOL activate)> OnOnFrameWindowActivate;
    std::function<HRESULT(LPCRECT border, IOleInPlaceUIWindow* window, BOOL frameWindow)> OnResizeBorder;
    std::function<HRESULT(LPMSG message, const GUID* group, DWORD command)> OnTranslateAccelerator;
    std::function<HRESULT(LPOLESTR* key, DWORD reserved)> OnGetOptionKeyPath;
    std::function<HRESULT(IDropTarget* dropTarget, IDropTarget** replacement)> OnGetDropTarget;
    std::function<HRESULT(IDispatch** external)> OnGetExternal;
    std::function<HRESULT(DWORD translate, LPWSTR url, LPWSTR* translated)> OnTranslateUrl;
    std::function<HRESULT(IDataObject* object, IDataObject** filtered)> OnFilterDataObject;
    std::function<HRESULT(LPOLESTR* key, DWORD reserved)> OnGetOverrideKeyPath;
    std::function<HRESULT(HWND window, LPOLESTR text, LPOLESTR caption, DWORD type, LPOLESTR helpFile,
                          DWORD helpContext, LRESULT* result)>
        OnShowMessage;
    std::function<HRESULT(HWND window, LPOLESTR helpFile, UINT command, DWORD data, POINT mouse, IDispatch* object)>
        OnShowHelp;
    // Left empty, every service is refused with E_NOINTERFACE.
    std::function<HRESULT(REFGUID service, REFIID iid, void** object)> OnQueryService;

    // command is one of the three refresh commands. Setting Cancel true makes the browser skip the
    // refresh.
    std::function<void(TEmbeddedWB& sender, DWORD command, bool& Cancel)> OnRefresh;
    // Called only when the document window has a current event. Both flags come in true:
    // ContinueScript goes to the browser as the answer, and false in Showdialog suppresses the
    // browser's dialog.
    std::function<void(TEmbeddedWB& sender, const std::string& ErrorLine, const std::string& ErrorCharacter,
                       const std::string& ErrorCode, const std::string& ErrorMessage, const std::string& ErrorUrl,
                       bool& ContinueScript, bool& Showdialog)>
        OnScriptError;
    // The browser carries out the unload whatever this hook does.
    std::function<void(TEmbeddedWB& sender)> OnUnload;
    std::function<void(TEmbeddedWB& sender, bool& CanClose)> OnCloseQuery;
    std::function<void(TEmbeddedWB& sender, HWND window)> OnShowDialog;
    std::function<void(TEmbeddedWB& sender)> OnActivateAttempt;
};

}  // namespace browser
