// The stand-in browser's page loading, its events, its calls into the host and
// what tests drive and read.
#include <exdispid.h>

#include "Browser.h"
#include "ErrorEvent.h"
#include "PageTable.h"

using Microsoft::WRL::ComPtr;

namespace standin {

namespace {
// Read from the site's IDispatch at the start of every Load.
constexpr DISPID kAmbientDownloadControl = -5512;
constexpr UINT kWorkMessage = WM_APP + 1;
// {F38BC242-B950-11D1-8918-00C04FC2C836}
constexpr GUID kDocHostCommandHandler = {0xF38BC242, 0xB950, 0x11D1, {0x89, 0x18, 0x00, 0xC0, 0x4F, 0xC2, 0xC8, 0x36}};

// Wraps the pointer without copying or owning it, so the VARIANT needs no clearing, but the
// pointee must outlive the event fired with it.
VARIANT ByRef(VARIANT* value) {
    VARIANT reference;
    reference.vt = VT_VARIANT | VT_BYREF;
    reference.pvarVal = value;
    return reference;
}
}  // namespace

void Browser::Post(Work work) {
    ::PostMessageA(workWindow_.get(), kWorkMessage, static_cast<WPARAM>(work), 0);
}

LRESULT CALLBACK Browser::WorkWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* browser = reinterpret_cast<Browser*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (message != kWorkMessage || !browser) return ::DefWindowProcA(hwnd, message, wParam, lParam);
    // The extra reference keeps the browser alive if a sink drops the last outside reference while
    // events fire.
    browser->AddRef();
    browser->RunWork(static_cast<Work>(wParam));
    browser->Release();
    return 0;
}

void Browser::RunWork(Work work) {
    switch (work) {
        case Work::Load:
            // After Stop has emptied the queue, a Load message still pending does nothing.
            if (!loads_.empty()) {
                // Copied before pop_front, since a reference to the front element would dangle.
                std::wstring url = loads_.front();
                loads_.pop_front();
                Load(url);
            }
            break;
        case Work::NewWindow:
            if (!newWindows_.empty()) {
                std::wstring url = newWindows_.front();
                newWindows_.pop_front();
                RequestNewWindow(url);
            }
            break;
        case Work::Completions:
            FireCompletions();
            break;
    }
}

void Browser::StartNavigation(const std::wstring& url, VARIANT* flags, VARIANT* target, VARIANT* postData,
                              VARIANT* headers) {
    ++record_.navigations;
    VARIANT* optional[] = {flags, target, postData, headers};
    for (int i = 0; i < 4; ++i) {
        // A null pointer is recorded as VT_EMPTY. For example, Navigate(url, nullptr, nullptr,
        // nullptr, nullptr) records four VT_EMPTY types and four S_OK codes. A VT_ERROR argument
        // also keeps its scode, such as a missing-parameter code.
        record_.navigateArgumentTypes[i] = optional[i] ? optional[i]->vt : VARTYPE(VT_EMPTY);
        record_.navigateArgumentCodes[i] =
            optional[i] && optional[i]->vt == VT_ERROR ? optional[i]->scode : SCODE(S_OK);
    }
    loads_.push_back(url);
    Post(Work::Load);
}

// As the browser's own: the navigations not yet carried out and the
// completions not yet fired (held ones included) never happen.
IFACEMETHODIMP Browser::Stop() {
    loads_.clear();
    completions_.clear();
    return S_OK;
}

void Browser::Load(const std::wstring& url) {
    ReadAmbientDownloadControl();
    AskHostInfo();
    toolkit::UniqueVariant address, flags, target, postData, headers;
    address->vt = VT_BSTR;
    address->bstrVal = ::SysAllocStringLen(url.data(), static_cast<UINT>(url.size()));
    VARIANT_BOOL cancel = VARIANT_FALSE;
    // DISPPARAMS lists arguments last first: before[6] is the browser, the event's first
    // parameter, and before[0] is the Cancel flag, its last.
    VARIANT before[7];
    before[0].vt = VT_BOOL | VT_BYREF;
    before[0].pboolVal = &cancel;
    before[1] = ByRef(headers.get());
    before[2] = ByRef(postData.get());
    before[3] = ByRef(target.get());
    before[4] = ByRef(flags.get());
    before[5] = ByRef(address.get());
    before[6].vt = VT_DISPATCH;
    before[6].pdispVal = static_cast<IWebBrowser2*>(this);
    Fire(DISPID_BEFORENAVIGATE2, before, 7);
    // A sink that sets Cancel stops the load here: no page, no NavigateComplete2 and no
    // completions.
    record_.lastNavigationCancelled = cancel != VARIANT_FALSE;
    if (cancel) return;

    // The page is shown before NavigateComplete2, so sinks reading Document or LocationURL during
    // that event already see the new page.
    ShowPage(url);
    Page page = LoadPage(url);
    VARIANT complete[2] = {ByRef(address.get())};
    complete[1].vt = VT_DISPATCH;
    complete[1].pdispVal = static_cast<IWebBrowser2*>(this);
    Fire(DISPID_NAVIGATECOMPLETE2, complete, 2);
    // The page's new-window request is raised at once, before any DocumentComplete.
    if (!page.newWindow.empty()) RequestNewWindow(page.newWindow);
    for (const std::wstring& frameUrl : page.frames) {
        ComPtr<Browser> frame;
        // Each frame is its own Browser, whose only reference ends up in completions_. For
        // example, a page with frames a and b gives DocumentComplete for a, then b, then the page.
        frame.Attach(new Browser());
        frame->ShowPage(frameUrl);
        completions_.emplace_back(static_cast<IWebBrowser2*>(frame.Get()), frameUrl);
    }
    completions_.emplace_back(static_cast<IWebBrowser2*>(this), url);
    // While held_ is set, the queued events stay put until HoldCompletion(FALSE) posts them.
    FireCompletions();
}

void Browser::ShowPage(const std::wstring& url) {
    Page page = LoadPage(url);
    if (document_) document_->Detach();
    document_.Attach(new Document(this, url, page.fields));
    address_ = url;
    // Each pending fill is applied to this document only. A name missing from the page is added by
    // SetField as a new field.
    for (const auto& [name, value] : fills_) document_->SetField(name.c_str(), value.c_str());
    fills_.clear();
}

// The URL is not used; only the NewWindow2 event and the counts are produced.
void Browser::RequestNewWindow(const std::wstring&) {
    ++record_.newWindowRequests;
    IDispatch* newBrowser = nullptr;
    VARIANT_BOOL cancel = VARIANT_FALSE;
    VARIANT arguments[2];
    arguments[0].vt = VT_BOOL | VT_BYREF;
    arguments[0].pboolVal = &cancel;
    // Arguments are reversed: the slot a sink may fill with a new browser is the first parameter,
    // the Cancel flag the second.
    arguments[1].vt = VT_DISPATCH | VT_BYREF;
    arguments[1].ppdispVal = &newBrowser;
    Fire(DISPID_NEWWINDOW2, arguments, 2);
    ComPtr<IDispatch> handedOver;
    // Takes over the reference a sink handed back in newBrowser, so it is released when this
    // method returns.
    handedOver.Attach(newBrowser);
    record_.newWindowCancelled = cancel != VARIANT_FALSE;
}

void Browser::FireCompletions() {
    while (!held_ && !completions_.empty()) {
        // A copy, not a reference, so the frame browser stays alive through Fire after its entry
        // is popped.
        auto [browser, url] = completions_.front();
        completions_.pop_front();
        toolkit::UniqueVariant address;
        address->vt = VT_BSTR;
        address->bstrVal = ::SysAllocStringLen(url.data(), static_cast<UINT>(url.size()));
        VARIANT arguments[2] = {ByRef(address.get())};
        arguments[1].vt = VT_DISPATCH;
        arguments[1].pdispVal = browser.Get();
        Fire(DISPID_DOCUMENTCOMPLETE, arguments, 2);
    }
}

// Every sink receives the event, even after one fails. With no sinks the result is S_OK.
HRESULT Browser::Fire(DISPID id, VARIANT* reversedArguments, UINT count) {
    DISPPARAMS params{reversedArguments, nullptr, count, 0};
    HRESULT result = S_OK;
    for (const auto& sink : events_->Sinks())
        result = sink->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
    return result;
}

void Browser::ReadAmbientDownloadControl() {
    ComPtr<IDispatch> ambient;
    if (!site_ || FAILED(site_.As(&ambient))) return;
    DISPPARAMS none{};
    toolkit::UniqueVariant value;
    ++record_.ambientReads;
    // Invoke's HRESULT is recorded as well as the value; a value that is not VT_I4 records a
    // download control of 0.
    record_.ambientResult = ambient->Invoke(kAmbientDownloadControl, IID_NULL, LOCALE_USER_DEFAULT,
                                            DISPATCH_PROPERTYGET, &none, value.put(), nullptr, nullptr);
    record_.ambientType = value->vt;
    record_.ambientDownloadControl = value->vt == VT_I4 ? value->lVal : 0;
}

// The record is handed over with garbage in the fields the host fills and two
// strings of the browser's own, which the host must leave alone.
void Browser::AskHostInfo() {
    ComPtr<IDocHostUIHandler> handler;
    record_.hostInfoOffered = site_ && SUCCEEDED(site_.As(&handler));
    if (!record_.hostInfoOffered) return;
    static wchar_t css[] = L"css", ns[] = L"ns";
    // cbSize is 0, and dwFlags and dwDoubleClick have every bit set, so anything the host writes
    // shows up in hostInfo.
    DOCHOSTUIINFO info{0, 0xFFFFFFFF, 0xFFFFFFFF, css, ns};
    record_.hostInfoResult = handler->GetHostInfo(&info);
    record_.hostInfo = info;
    // The strings are static arrays, so their addresses stay the same across calls; untouched
    // means both pointers and both texts are unchanged.
    record_.hostInfoStringsUntouched =
        info.pchHostCss == css && info.pchHostNS == ns && std::wstring(css) == L"css" && std::wstring(ns) == L"ns";
}

IFACEMETHODIMP Browser::GetRecord(BrowserRecord* record) {
    if (!record) return E_POINTER;
    *record = record_;
    return S_OK;
}

IFACEMETHODIMP Browser::SetAcceleratorAnswer(HRESULT answer) {
    acceleratorAnswer_ = answer;
    return S_OK;
}

IFACEMETHODIMP Browser::HoldCompletion(BOOL hold) {
    held_ = hold != FALSE;
    // Posting rather than firing directly means the held events arrive only after this call
    // returns.
    if (!held_) Post(Work::Completions);
    return S_OK;
}

IFACEMETHODIMP Browser::AddFrameCompletion(LPCWSTR address) {
    if (!address) return E_POINTER;
    ComPtr<Browser> frame;
    frame.Attach(new Browser());
    frame->ShowPage(address);
    // Queued like a frame from Load, and fired by the posted work unless completions are held by
    // then.
    completions_.emplace_back(static_cast<IWebBrowser2*>(frame.Get()), address);
    Post(Work::Completions);
    return S_OK;
}

IFACEMETHODIMP Browser::AskForNewWindow(LPCWSTR address) {
    if (!address) return E_POINTER;
    newWindows_.push_back(address);
    Post(Work::NewWindow);
    return S_OK;
}

IFACEMETHODIMP Browser::ReportScriptError() {
    ComPtr<IOleCommandTarget> target;
    record_.commandTargetOffered = site_ && SUCCEEDED(site_.As(&target));
    // S_FALSE means the site has no command target; otherwise the result is S_OK whatever Exec
    // answered, and that answer goes to record_.execResult.
    if (!record_.commandTargetOffered) return S_FALSE;
    toolkit::UniqueVariant input, output;
    record_.execResult = target->Exec(&kDocHostCommandHandler, OLECMDID_SHOWSCRIPTERROR, 0, input.get(), output.get());
    record_.execOutputType = output->vt;
    record_.execOutputBool = output->vt == VT_BOOL ? output->boolVal : VARIANT_FALSE;
    return S_OK;
}

IFACEMETHODIMP Browser::ReportScriptErrorEvent(LONG line, LONG character, LONG code, LPCWSTR message) {
    if (!message) return E_POINTER;
    // Without a document there is nowhere to hang an event object, so the error is reported bare.
    if (!document_) return ReportScriptError();
    ComPtr<IDispatch> event;
    event.Attach(new ErrorEvent(line, character, code, message, document_->Address()));
    // The event is visible through the document only while Exec runs, and is cleared again
    // afterwards.
    document_->SetCurrentEvent(event);
    HRESULT result = ReportScriptError();
    document_->SetCurrentEvent(nullptr);
    return result;
}

IFACEMETHODIMP Browser::FillOnNextLoad(LPCWSTR name, LPCWSTR value) {
    if (!name || !value) return E_POINTER;
    fills_.emplace_back(name, value);
    return S_OK;
}

IFACEMETHODIMP Browser::ExecCommand(const GUID* group, DWORD command, VARIANT* output, HRESULT* result) {
    if (!result) return E_POINTER;
    ComPtr<IOleCommandTarget> target;
    if (!site_ || FAILED(site_.As(&target))) return E_NOINTERFACE;
    *result = target->Exec(group, command, 0, nullptr, output);
    return S_OK;
}

IFACEMETHODIMP Browser::FireEvent(DISPID id, DISPPARAMS* params, HRESULT* result) {
    if (!params || !result) return E_POINTER;
    *result = Fire(id, params->rgvarg, params->cArgs);
    return S_OK;
}

IFACEMETHODIMP Browser::RefuseInPlaceActivation() {
    refuseInPlace_ = true;
    return S_OK;
}

}  // namespace standin
