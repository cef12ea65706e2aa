// The stand-in browser as an OLE control: site, state, in-place window,
// keyboard and connection points.
#include "Browser.h"

#include <olectl.h>
#include <shlwapi.h>

#include "Module.h"
#include "common/ComModule.h"

using Microsoft::WRL::ComPtr;

namespace standin {

namespace {
// {8856F961-340A-11D0-A96B-00C04FD705A2}
constexpr CLSID kClassId = {0x8856F961, 0x340A, 0x11D0, {0xA9, 0x6B, 0x00, 0xC0, 0x4F, 0xD7, 0x05, 0xA2}};
// {34A715A0-6587-11D0-924A-0020AFC7AC4D}
constexpr IID kEventsId = {0x34A715A0, 0x6587, 0x11D0, {0x92, 0x4A, 0x00, 0x20, 0xAF, 0xC7, 0xAC, 0x4D}};
constexpr DISPID kAmbientDownloadControl = -5512;
constexpr char kViewClass[] = "CardbridgeStandInBrowserView";
// The view class is for the in-place window shown in the host; the work class is for a
// message-only window that each browser owns.
constexpr char kWorkClass[] = "CardbridgeStandInBrowserWork";

// Registers only when GetClassInfoExA finds no class of that name in this module, so every browser
// and every activation share one registration.
void RegisterClassOnce(const char* name, WNDPROC procedure) {
    WNDCLASSEXA existing{sizeof existing};
    if (::GetClassInfoExA(ModuleInstance(), name, &existing)) return;
    WNDCLASSEXA windowClass{sizeof windowClass};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = ModuleInstance();
    windowClass.hbrBackground = ::GetSysColorBrush(COLOR_WINDOW);
    windowClass.lpszClassName = name;
    ::RegisterClassExA(&windowClass);
}
}  // namespace

Browser::Browser() {
    world::ModuleAddRef();
    // Attach takes the new objects' first reference without adding another, so these members own
    // them.
    events_.Attach(new ConnectionPoint(*this, kEventsId));
    propertyNotify_.Attach(new ConnectionPoint(*this, IID_IPropertyNotifySink));
    RegisterClassOnce(kWorkClass, WorkWindowProc);
    // An HWND_MESSAGE window never appears on screen; its user data points back to this browser so
    // WorkWindowProc can reach it.
    workWindow_.reset(
        ::CreateWindowExA(0, kWorkClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, ModuleInstance(), nullptr));
    ::SetWindowLongPtrA(workWindow_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

// The document is detached and both connection points cleared before the module reference taken in
// the constructor is dropped.
Browser::~Browser() {
    if (document_) document_->Detach();
    events_->Clear();
    propertyNotify_->Clear();
    world::ModuleRelease();
}

IFACEMETHODIMP Browser::QueryInterface(REFIID iid, void** object) {
    static const QITAB table[] = {
        QITABENT(Browser, IOleObject),
        QITABENT(Browser, IPersistStreamInit),
        QITABENTMULTI(Browser, IPersist, IPersistStreamInit),
        QITABENT(Browser, IOleControl),
        QITABENTMULTI(Browser, IOleWindow, IOleInPlaceObject),
        QITABENT(Browser, IOleInPlaceObject),
        QITABENT(Browser, IOleInPlaceActiveObject),
        QITABENT(Browser, IConnectionPointContainer),
        QITABENTMULTI(Browser, IDispatch, IWebBrowser2),
        QITABENTMULTI(Browser, IWebBrowser, IWebBrowser2),
        QITABENTMULTI(Browser, IWebBrowserApp, IWebBrowser2),
        QITABENT(Browser, IWebBrowser2),
        QITABENT(Browser, ITestBrowser),
        {nullptr, 0},
    };
    // With refuseInPlace_ set, IOleInPlaceObject is refused even though the table lists it, while
    // IOleWindow is still served from the table.
    if (refuseInPlace_ && iid == IID_IOleInPlaceObject) {
        if (object) *object = nullptr;
        return E_NOINTERFACE;
    }
    return ::QISearch(this, table, iid, object);
}

IFACEMETHODIMP_(ULONG) Browser::AddRef() {
    return ::InterlockedIncrement(&references_);
}

IFACEMETHODIMP_(ULONG) Browser::Release() {
    ULONG count = ::InterlockedDecrement(&references_);
    if (count == 0) delete this;
    return count;
}

// A null site drops the one held and clears clientSiteSet.
IFACEMETHODIMP Browser::SetClientSite(IOleClientSite* site) {
    site_ = site;
    record_.clientSiteSet = site != nullptr;
    return S_OK;
}

IFACEMETHODIMP Browser::GetClientSite(IOleClientSite** site) {
    if (!site) return E_POINTER;
    return site_.CopyTo(site);
}

IFACEMETHODIMP Browser::Close(DWORD) {
    InPlaceDeactivate();
    return S_OK;
}

// Only in-place activation is offered: the browser always lives inside its host.
IFACEMETHODIMP Browser::DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND, LPCRECT) {
    // OLEIVERB_SHOW is taken as in-place activation; a call while the view window exists succeeds
    // and does nothing.
    if (verb != OLEIVERB_INPLACEACTIVATE && verb != OLEIVERB_SHOW) return OLEOBJ_E_NOVERBS;
    if (window_) return S_OK;
    ComPtr<IOleInPlaceSite> inPlaceSite;
    if (!site || FAILED(site->QueryInterface(IID_PPV_ARGS(&inPlaceSite)))) return E_NOINTERFACE;
    // The in-place steps run in order: the site is asked whether activation is allowed, told that
    // it starts, and then asked for the parent window and the position of the view.
    if (inPlaceSite->CanInPlaceActivate() != S_OK) return E_FAIL;
    inPlaceSite->OnInPlaceActivate();
    HWND parent = nullptr;
    if (FAILED(inPlaceSite->GetWindow(&parent))) return E_FAIL;
    ComPtr<IOleInPlaceFrame> frame;
    ComPtr<IOleInPlaceUIWindow> document;
    RECT position{}, clip{};
    OLEINPLACEFRAMEINFO frameInfo{sizeof frameInfo};
    if (FAILED(inPlaceSite->GetWindowContext(&frame, &document, &position, &clip, &frameInfo))) return E_FAIL;
    RegisterClassOnce(kViewClass, ViewWindowProc);
    window_.reset(::CreateWindowExA(0, kViewClass, "", WS_CHILD | WS_VISIBLE, position.left, position.top,
                                    position.right - position.left, position.bottom - position.top, parent, nullptr,
                                    ModuleInstance(), nullptr));
    ::SetWindowLongPtrA(window_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    record_.window = window_.get();
    // If creating the window failed, record_.window stays null and E_FAIL is returned, although
    // OnInPlaceActivate has already been sent.
    return window_ ? S_OK : E_FAIL;
}

// Counts the key messages the host's message loop lets through to the page.
LRESULT CALLBACK Browser::ViewWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* browser = reinterpret_cast<Browser*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    // Only messages in the range checked here are counted; every message still goes to
    // DefWindowProcA.
    if (browser && message >= WM_KEYFIRST && message <= 0x108) {
        ++browser->record_.keysDispatched;
        browser->record_.lastKeyDispatched = message;
    }
    return ::DefWindowProcA(hwnd, message, wParam, lParam);
}

IFACEMETHODIMP Browser::GetUserClassID(CLSID* classId) {
    if (!classId) return E_POINTER;
    *classId = kClassId;
    return S_OK;
}

IFACEMETHODIMP Browser::GetMiscStatus(DWORD, DWORD* status) {
    if (!status) return E_POINTER;
    *status = OLEMISC_SETCLIENTSITEFIRST | OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_INSIDEOUT | OLEMISC_CANTLINKINSIDE |
              OLEMISC_RECOMPOSEONRESIZE;
    return S_OK;
}

IFACEMETHODIMP Browser::InitNew() {
    record_.initNew = TRUE;
    return S_OK;
}

// The real control reads the download control again when told it changed.
IFACEMETHODIMP Browser::OnAmbientPropertyChange(DISPID id) {
    ++record_.ambientChanges;
    record_.lastAmbientChange = id;
    // DISPID_UNKNOWN stands for a change to several ambients at once, so the download control is
    // read again for it as well.
    if (id == kAmbientDownloadControl || id == DISPID_UNKNOWN) ReadAmbientDownloadControl();
    return S_OK;
}

IFACEMETHODIMP Browser::GetWindow(HWND* window) {
    if (!window) return E_POINTER;
    *window = window_.get();
    return window_ ? S_OK : E_FAIL;
}

// The view is destroyed before the site is told; a second call finds no window and returns S_OK
// without telling the site again.
IFACEMETHODIMP Browser::InPlaceDeactivate() {
    if (!window_) return S_OK;
    window_.reset();
    ComPtr<IOleInPlaceSite> inPlaceSite;
    if (site_ && SUCCEEDED(site_.As(&inPlaceSite))) inPlaceSite->OnInPlaceDeactivate();
    return S_OK;
}

IFACEMETHODIMP Browser::SetObjectRects(LPCRECT position, LPCRECT) {
    if (!position) return E_POINTER;
    // Rectangles given before activation are not kept; DoVerb takes its position from
    // GetWindowContext instead.
    if (window_)
        ::MoveWindow(window_.get(), position->left, position->top, position->right - position->left,
                     position->bottom - position->top, TRUE);
    return S_OK;
}

// Every message offered is recorded, and acceleratorAnswer_, set by a test, decides whether the
// browser claims the key.
IFACEMETHODIMP Browser::TranslateAccelerator(LPMSG message) {
    if (!message) return E_POINTER;
    ++record_.accelerators;
    record_.lastAccelerator = *message;
    return acceleratorAnswer_;
}

IFACEMETHODIMP Browser::FindConnectionPoint(REFIID iid, IConnectionPoint** point) {
    if (!point) return E_POINTER;
    *point = nullptr;
    // Only the two points made in the constructor can be found; for any other interface *point
    // stays null.
    if (iid == kEventsId) return events_.CopyTo(point);
    if (iid == IID_IPropertyNotifySink) return propertyNotify_.CopyTo(point);
    return CONNECT_E_NOCONNECTION;
}

}  // namespace standin
