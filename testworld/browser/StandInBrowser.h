// What the test world's stand-in web browser control offers to tests and to the
// other stand-ins, beside the browser's own interfaces. The browser object
// answers ITestBrowser; its document (get_Document) answers ITestDocument.
//
// Pages: the address of a navigation is looked up in C:\CardbridgeWorld\pages\pages.txt,
// one "address file-name" pair a line, the file lying in the same folder. A page
// file is a small HTML file of which the browser reads only
//   <frame src="ADDRESS"> or <iframe src="ADDRESS">   a frame, loaded with its own browser object
//   <input name="NAME" value="VALUE">                  a form field (value optional)
//   <meta name="new-window" content="ADDRESS">         the page asks for a new window
// "about:" addresses and addresses missing from the table load an empty page.
// Navigate2 takes an address as text or a shell item list as an array of bytes,
// which it loads as the item's file-system path.
//
// A navigation is always carried out later, from a message posted to the
// user-interface thread: BeforeNavigate2 (Cancel honoured), NavigateComplete2,
// NewWindow2 when the page asks for a window (Cancel honoured), then one
// DocumentComplete per frame (pDisp: the frame's own browser object) and one for
// the page (pDisp: the browser itself). Stop drops the navigations and
// completions still to come.
#pragma once

#include <exdisp.h>
#include <mshtmhst.h>
#include <unknwn.h>

// What the browser got from its host, for tests to look at.
struct BrowserRecord {
    BOOL clientSiteSet;
    BOOL initNew;           // IPersistStreamInit::InitNew called
    HWND window;            // the in-place window; null before activation
    LONG ambientReads;      // reads of the ambient download control (-5512)
    HRESULT ambientResult;  // of the last read
    VARTYPE ambientType;
    LONG ambientDownloadControl;
    LONG ambientChanges;  // IOleControl::OnAmbientPropertyChange calls
    DISPID lastAmbientChange;
    LONG navigations;                  // Navigate and Navigate2 calls
    VARTYPE navigateArgumentTypes[4];  // Flags, TargetFrameName, PostData, Headers of the last one
    SCODE navigateArgumentCodes[4];    // their scode when of type VT_ERROR
    BOOL lastNavigationCancelled;      // by BeforeNavigate2
    LONG newWindowRequests;
    BOOL newWindowCancelled;  // the last NewWindow2's Cancel
    BOOL hostInfoOffered;     // the site answers IDocHostUIHandler
    HRESULT hostInfoResult;
    DOCHOSTUIINFO hostInfo;  // asked with every field but the strings set to garbage
    BOOL hostInfoStringsUntouched;
    BOOL commandTargetOffered;  // the site answers IOleCommandTarget
    HRESULT execResult;         // of the last script-error report
    VARTYPE execOutputType;
    VARIANT_BOOL execOutputBool;
    LONG accelerators;  // TranslateAccelerator calls
    MSG lastAccelerator;
    LONG pageSetupRequests;  // ExecWB(OLECMDID_PAGESETUP) calls
    LONG keysDispatched;     // key messages (0x100 to 0x108) that reached the browser's window
    UINT lastKeyDispatched;
};

MIDL_INTERFACE("6B3C5B1E-4F2A-4C61-9E0B-7A1D2C3E4F51")
ITestBrowser : public IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE GetRecord(BrowserRecord * record) = 0;
    // The answer TranslateAccelerator gives (S_FALSE until set).
    virtual HRESULT STDMETHODCALLTYPE SetAcceleratorAnswer(HRESULT answer) = 0;
    // While held, DocumentComplete events wait; releasing fires the waiting ones (posted).
    virtual HRESULT STDMETHODCALLTYPE HoldCompletion(BOOL hold) = 0;
    // One more DocumentComplete, posted, for a new frame browser showing address.
    virtual HRESULT STDMETHODCALLTYPE AddFrameCompletion(LPCWSTR address) = 0;
    // Posts a NewWindow2 for address, as a page asking for a window does.
    virtual HRESULT STDMETHODCALLTYPE AskForNewWindow(LPCWSTR address) = 0;
    // Reports a script error to the host now: IOleCommandTarget::Exec of
    // CGID_DocHostCommandHandler, OLECMDID_SHOWSCRIPTERROR (40).
    virtual HRESULT STDMETHODCALLTYPE ReportScriptError() = 0;
    // Reports a script error as ReportScriptError does, while the document's
    // window offers the error's event object: these values, and the document's
    // address as errorUrl. Without a document, as ReportScriptError.
    virtual HRESULT STDMETHODCALLTYPE ReportScriptErrorEvent(LONG line, LONG character, LONG code, LPCWSTR message) = 0;
    // Fills field name with value in the page the next navigation loads.
    virtual HRESULT STDMETHODCALLTYPE FillOnNextLoad(LPCWSTR name, LPCWSTR value) = 0;
    // From now on the browser yields no in-place object (IOleInPlaceObject).
    virtual HRESULT STDMETHODCALLTYPE RefuseInPlaceActivation() = 0;
    // Calls the host's IOleCommandTarget::Exec with these arguments now;
    // E_NOINTERFACE when the site has no command target.
    virtual HRESULT STDMETHODCALLTYPE ExecCommand(const GUID* group, DWORD command, VARIANT* output,
                                                  HRESULT* result) = 0;
    // Fires one DWebBrowserEvents2 event now with these arguments (last one
    // first); result: the host's answer.
    virtual HRESULT STDMETHODCALLTYPE FireEvent(DISPID id, DISPPARAMS * params, HRESULT * result) = 0;
};

MIDL_INTERFACE("6B3C5B1E-4F2A-4C61-9E0B-7A1D2C3E4F52")
ITestDocument : public IUnknown {
public:
    // The browser object showing this document.
    virtual HRESULT STDMETHODCALLTYPE GetBrowser(IWebBrowser2 * *browser) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetAddress(BSTR * address) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFieldCount(LONG * count) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetField(LONG index, BSTR * name, BSTR * value) = 0;
    // Fills a field; a field the page does not declare is added.
    virtual HRESULT STDMETHODCALLTYPE SetField(LPCWSTR name, LPCWSTR value) = 0;
};

__CRT_UUID_DECL(ITestBrowser, 0x6B3C5B1E, 0x4F2A, 0x4C61, 0x9E, 0x0B, 0x7A, 0x1D, 0x2C, 0x3E, 0x4F, 0x51)
__CRT_UUID_DECL(ITestDocument, 0x6B3C5B1E, 0x4F2A, 0x4C61, 0x9E, 0x0B, 0x7A, 0x1D, 0x2C, 0x3E, 0x4F, 0x52)
