// The stand-in web browser control: an OLE control with the browser's
// automation interface and events, loading pages from the test world's page
// table (StandInBrowser.h) and calling its host back as the real one does.
#pragma once

#include <exdisp.h>
#include <ocidl.h>
#include <oleidl.h>
#include <wrl/client.h>

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ConnectionPoint.h"
#include "Document.h"
#include "StandInBrowser.h"
#include "toolkit/Handles.h"

namespace standin {

class Browser final : public IOleObject,
                      public IPersistStreamInit,
                      public IOleControl,
                      public IOleInPlaceObject,
                      public IOleInPlaceActiveObject,
                      public IConnectionPointContainer,
                      public IWebBrowser2,
                      public ITestBrowser {
public:
    Browser();

    // IUnknown
    IFACEMETHODIMP QueryInterface(REFIID iid, void** object) override;
    // References start at 1 (see references_), so whoever calls new already owns one reference.
    IFACEMETHODIMP_(ULONG) AddRef() override;
    IFACEMETHODIMP_(ULONG) Release() override;

    // IOleObject
    IFACEMETHODIMP SetClientSite(IOleClientSite* site) override;
    IFACEMETHODIMP GetClientSite(IOleClientSite** site) override;
    IFACEMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    IFACEMETHODIMP Close(DWORD) override;
    IFACEMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    IFACEMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    IFACEMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    IFACEMETHODIMP GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
    IFACEMETHODIMP DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND, LPCRECT) override;
    IFACEMETHODIMP EnumVerbs(IEnumOLEVERB**) override { return E_NOTIMPL; }
    IFACEMETHODIMP Update() override { return S_OK; }
    IFACEMETHODIMP IsUpToDate() override { return S_OK; }
    IFACEMETHODIMP GetUserClassID(CLSID* classId) override;
    IFACEMETHODIMP GetUserType(DWORD, LPOLESTR*) override { return E_NOTIMPL; }
    IFACEMETHODIMP SetExtent(DWORD, SIZEL*) override { return S_OK; }
    IFACEMETHODIMP GetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
    IFACEMETHODIMP Advise(IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    IFACEMETHODIMP Unadvise(DWORD) override { return E_NOTIMPL; }
    IFACEMETHODIMP EnumAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
    IFACEMETHODIMP GetMiscStatus(DWORD, DWORD* status) override;
    IFACEMETHODIMP SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

    // IPersistStreamInit
    IFACEMETHODIMP GetClassID(CLSID* classId) override { return GetUserClassID(classId); }
    IFACEMETHODIMP IsDirty() override { return S_FALSE; }
    // Load and Save accept any stream and read or write nothing; with IsDirty always S_FALSE, no
    // state is ever persisted.
    IFACEMETHODIMP Load(IStream*) override { return S_OK; }
    IFACEMETHODIMP Save(IStream*, BOOL) override { return S_OK; }
    IFACEMETHODIMP GetSizeMax(ULARGE_INTEGER*) override { return E_NOTIMPL; }
    IFACEMETHODIMP InitNew() override;

    // IOleControl
    IFACEMETHODIMP GetControlInfo(CONTROLINFO*) override { return E_NOTIMPL; }
    IFACEMETHODIMP OnMnemonic(MSG*) override { return E_NOTIMPL; }
    IFACEMETHODIMP OnAmbientPropertyChange(DISPID id) override;
    IFACEMETHODIMP FreezeEvents(BOOL) override { return S_OK; }

    // IOleWindow, IOleInPlaceObject, IOleInPlaceActiveObject
    IFACEMETHODIMP GetWindow(HWND* window) override;
    IFACEMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    IFACEMETHODIMP InPlaceDeactivate() override;
    IFACEMETHODIMP UIDeactivate() override { return S_OK; }
    IFACEMETHODIMP SetObjectRects(LPCRECT position, LPCRECT clip) override;
    IFACEMETHODIMP ReactivateAndUndo() override { return E_NOTIMPL; }
    IFACEMETHODIMP TranslateAccelerator(LPMSG message) override;
    IFACEMETHODIMP OnFrameWindowActivate(BOOL) override { return S_OK; }
    IFACEMETHODIMP OnDocWindowActivate(BOOL) override { return S_OK; }
    IFACEMETHODIMP ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) override { return S_OK; }
    IFACEMETHODIMP EnableModeless(BOOL) override { return S_OK; }

    // IConnectionPointContainer
    IFACEMETHODIMP EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
    IFACEMETHODIMP FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;

    // IDispatch
    IFACEMETHODIMP GetTypeInfoCount(UINT* count) override;
    IFACEMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
    // No names resolve, so a late-bound caller must already know the DISPIDs; Invoke answers only
    // the Application and Document ones.
    IFACEMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
    IFACEMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                          UINT*) override;

    // IWebBrowser2: what a host and the other stand-ins use; the rest is not there.
    IFACEMETHODIMP GoBack() override { return E_NOTIMPL; }
    IFACEMETHODIMP GoForward() override { return E_NOTIMPL; }
    IFACEMETHODIMP GoHome() override { return E_NOTIMPL; }
    IFACEMETHODIMP GoSearch() override { return E_NOTIMPL; }
    IFACEMETHODIMP Navigate(BSTR url, VARIANT* flags, VARIANT* target, VARIANT* postData, VARIANT* headers) override;
    IFACEMETHODIMP Refresh() override { return E_NOTIMPL; }
    IFACEMETHODIMP Refresh2(VARIANT*) override { return E_NOTIMPL; }
    // Empties both the load queue and the completion queue, so get_Busy and get_ReadyState report
    // idle straight afterwards.
    IFACEMETHODIMP Stop() override;
    IFACEMETHODIMP get_Application(IDispatch** application) override;
    IFACEMETHODIMP get_Parent(IDispatch**) override { return E_NOTIMPL; }
    IFACEMETHODIMP get_Container(IDispatch**) override { return E_NOTIMPL; }
    IFACEMETHODIMP get_Document(IDispatch** document) override;
    IFACEMETHODIMP get_TopLevelContainer(VARIANT_BOOL*) override { return E_NOTIMPL; }
    IFACEMETHODIMP get_Type(BSTR*) override { return E_NOTIMPL; }
    IFACEMETHODIMP get_Left(LONG*) override { return E_NOTIMPL; }
    IFACEMETHODIMP put_Left(LONG) override { return E_NOTIMPL; }
    IFACEMETHODIMP get_Top(LONG*) override { return E_NOTIMPL; }
    IFACEMETHODIMP put_Top(LONG) override { return E_NOTIMPL; }
    IFACEMETHODIMP get_Width(LONG*) override { return E_NOTIMPL; }
    IFACEMETHODIMP put_Width(LONG) override { return E_NOTIMPL; }
    IFACEMETHODIMP get_Height(LONG*) override { return E_NOTIMPL; }
    IFACEMETHODIMP put_Height(LONG) override { return E_NOTIMPL; }
    IFACEMETHODIMP get_LocationName(BSTR*) override { return E_NOTIMPL; }
    IFACEMETHODIMP get_LocationURL(BSTR* url) override;
    // Both report from the queues, not from a separate flag: busy or loading while a URL waits in
    // loads_ or any completion is pending, held ones included.
    IFACEMETHODIMP get_Busy(VARIANT_BOOL* busy) override;
    IFACEMETHODIMP Quit() override { return E_NOTIMPL; }
    IFACEMETHODIMP ClientToWindow(int*, int*) override { return E_NOTIMPL; }
    IFACEMETHODIMP PutProperty(BSTR name, VARIANT value) override;
    // An unknown name yields S_OK with an empty VARIANT rather than an error.
    IFACEMETHODIMP GetProperty(BSTR name, VARIANT* value) override;
    IFACEMETHODIMP get_Name(BSTR*) override { return E_NOTIMPL; }
    IFACEMETHODIMP get_HWND(SHANDLE_PTR*) override { return E_NOTIMPL; }
    IFACEMETHODIMP get_FullName(BSTR*) override { return E_NOTIMPL; }
    IFACEMETHODIMP get_Path(BSTR*) override { return E_NOTIMPL; }
    IFACEMETHODIMP get_Visible(VARIANT_BOOL*) override { return E_NOTIMPL; }
    IFACEMETHODIMP put_Visible(VARIANT_BOOL) override { return E_NOTIMPL; }
    IFACEMETHODIMP get_StatusBar(VARIANT_BOOL*) override { return E_NOTIMPL; }
    IFACEMETHODIMP put_StatusBar(VARIANT_BOOL) override { return E_NOTIMPL; }
    IFACEMETHODIMP get_StatusText(BSTR*) override { return E_NOTIMPL; }
    IFACEMETHODIMP put_StatusText(BSTR) override { return E_NOTIMPL; }
    IFACEMETHODIMP get_ToolBar(int*) override { return E_NOTIMPL; }
    IFACEMETHODIMP put_ToolBar(int) override { return E_NOTIMPL; }
    IFACEMETHODIMP get_MenuBar(VARIANT_BOOL*) override { return E_NOTIMPL; }
    IFACEMETHODIMP put_MenuBar(VARIANT_BOOL) override { return E_NOTIMPL; }
    IFACEMETHODIMP get_FullScreen(VARIANT_BOOL*) override { return E_NOTIMPL; }
    IFACEMETHODIMP put_FullScreen(VARIANT_BOOL) override { return E_NOTIMPL; }
    IFACEMETHODIMP Navigate2(VARIANT* url, VARIANT* flags, VARIANT* target, VARIANT* postData,
                             VARIANT* headers) override;
    IFACEMETHODIMP QueryStatusWB(OLECMDID, OLECMDF*) override { return E_NOTIMPL; }
    // Only the page-setup command is known; its dialog is left to the test.
    IFACEMETHODIMP ExecWB(OLECMDID command, OLECMDEXECOPT, VARIANT*, VARIANT*) override {
        if (command != OLECMDID_PAGESETUP) return E_NOTIMPL;
        // Only counts the requests; the option and both VARIANT arguments are ignored.
        ++record_.pageSetupRequests;
        return S_OK;
    }
    IFACEMETHODIMP ShowBrowserBar(VARIANT*, VARIANT*, VARIANT*) override { return E_NOTIMPL; }
    IFACEMETHODIMP get_ReadyState(READYSTATE* state) override;
    IFACEMETHODIMP get_Offline(VARIANT_BOOL*) override { return E_NOTIMPL; }
    IFACEMETHODIMP put_Offline(VARIANT_BOOL) override { return E_NOTIMPL; }
    IFACEMETHODIMP get_Silent(VARIANT_BOOL*) override { return E_NOTIMPL; }
    IFACEMETHODIMP put_Silent(VARIANT_BOOL) override { return E_NOTIMPL; }
    IFACEMETHODIMP get_RegisterAsBrowser(VARIANT_BOOL*) override { return E_NOTIMPL; }
    IFACEMETHODIMP put_RegisterAsBrowser(VARIANT_BOOL) override { return E_NOTIMPL; }
    IFACEMETHODIMP get_RegisterAsDropTarget(VARIANT_BOOL*) override { return E_NOTIMPL; }
    IFACEMETHODIMP put_RegisterAsDropTarget(VARIANT_BOOL) override { return E_NOTIMPL; }
    IFACEMETHODIMP get_TheaterMode(VARIANT_BOOL*) override { return E_NOTIMPL; }
    IFACEMETHODIMP put_TheaterMode(VARIANT_BOOL) override { return E_NOTIMPL; }
    IFACEMETHODIMP get_AddressBar(VARIANT_BOOL*) override { return E_NOTIMPL; }
    IFACEMETHODIMP put_AddressBar(VARIANT_BOOL) override { return E_NOTIMPL; }
    IFACEMETHODIMP get_Resizable(VARIANT_BOOL*) override { return E_NOTIMPL; }
    IFACEMETHODIMP put_Resizable(VARIANT_BOOL) override { return E_NOTIMPL; }

    // ITestBrowser
    IFACEMETHODIMP GetRecord(BrowserRecord* record) override;
    IFACEMETHODIMP SetAcceleratorAnswer(HRESULT answer) override;
    // While held, DocumentComplete events pile up in completions_; releasing the hold posts one
    // Completions work item to fire them all.
    IFACEMETHODIMP HoldCompletion(BOOL hold) override;
    // Queues a DocumentComplete for a separate frame browser showing the given address, as if a
    // frame had finished loading.
    IFACEMETHODIMP AddFrameCompletion(LPCWSTR address) override;
    IFACEMETHODIMP AskForNewWindow(LPCWSTR address) override;
    IFACEMETHODIMP ReportScriptError() override;
    IFACEMETHODIMP ReportScriptErrorEvent(LONG line, LONG character, LONG code, LPCWSTR message) override;
    // The pairs are applied to the document of the next page shown, then forgotten.
    IFACEMETHODIMP FillOnNextLoad(LPCWSTR name, LPCWSTR value) override;
    IFACEMETHODIMP RefuseInPlaceActivation() override;
    // Sends a command to the site's IOleCommandTarget; the command's own HRESULT comes back
    // through result.
    IFACEMETHODIMP ExecCommand(const GUID* group, DWORD command, VARIANT* output, HRESULT* result) override;
    // params is passed to the sinks as given, so its arguments must already be in DISPPARAMS
    // reverse order.
    IFACEMETHODIMP FireEvent(DISPID id, DISPPARAMS* params, HRESULT* result) override;

private:
    // Private, so the object can only be destroyed through Release, never deleted or placed on the
    // stack by others.
    ~Browser();

    // Work carried out later from the user-interface thread's queue.
    enum class Work { Load, NewWindow, Completions };
    // Posts rather than sends, so the work runs only after the current call has returned and the
    // thread's message loop gets to it.
    void Post(Work work);
    static LRESULT CALLBACK WorkWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK ViewWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void RunWork(Work work);

    // The four optional VARIANTs are only recorded; the URL is queued for Load.
    void StartNavigation(const std::wstring& url, VARIANT* flags, VARIANT* target, VARIANT* postData, VARIANT* headers);
    void Load(const std::wstring& url);
    // Replaces the document and address without firing any events; frame browsers use it on their
    // own.
    void ShowPage(const std::wstring& url);
    void RequestNewWindow(const std::wstring& url);
    void FireCompletions();
    void ReadAmbientDownloadControl();
    void AskHostInfo();
    // The answer of the last sink told.
    HRESULT Fire(DISPID id, VARIANT* reversedArguments, UINT count);

    // A new Browser already holds this one reference, which is why Load and AddFrameCompletion
    // give it to a ComPtr with Attach rather than assignment.
    LONG references_ = 1;
    // Counters and last results that tests receive as a whole copy through GetRecord.
    BrowserRecord record_{};
    // What a test chose with SetAcceleratorAnswer; S_FALSE until one sets another.
    HRESULT acceleratorAnswer_ = S_FALSE;
    // When this is null, the ambient read, the host-info request, script-error reports and
    // ExecCommand are all skipped or refused.
    Microsoft::WRL::ComPtr<IOleClientSite> site_;
    toolkit::UniqueWindow window_;
    // WorkWindowProc finds the browser through this window's GWLP_USERDATA; while that is zero,
    // work messages fall through to DefWindowProc and queued items stay queued.
    toolkit::UniqueWindow workWindow_;
    // Fire dereferences this pointer for every event, so it must exist before any navigation work
    // runs.
    Microsoft::WRL::ComPtr<ConnectionPoint> events_;
    Microsoft::WRL::ComPtr<ConnectionPoint> propertyNotify_;
    // The PutProperty/GetProperty bag, keyed by the exact, case-sensitive name.
    std::map<std::wstring, toolkit::UniqueVariant> properties_;
    // Null until the first page is shown; each ShowPage replaces it with a new Document.
    Microsoft::WRL::ComPtr<Document> document_;
    // The URL of the last page shown, returned by get_LocationURL; a cancelled navigation leaves
    // it unchanged.
    std::wstring address_;
    // URLs waiting for their posted Load work item, oldest first.
    std::deque<std::wstring> loads_;
    std::deque<std::wstring> newWindows_;
    // DocumentComplete events due: the browser object and its address.
    std::deque<std::pair<Microsoft::WRL::ComPtr<IDispatch>, std::wstring>> completions_;
    // FireCompletions checks this before every event, so setting it stops the queue even partway
    // through.
    bool held_ = false;
    bool refuseInPlace_ = false;
    // Kept in order of the calls; a name given twice is set twice, and the later value wins.
    std::vector<std::pair<std::wstring, std::wstring>> fills_;
};

}  // namespace standin
