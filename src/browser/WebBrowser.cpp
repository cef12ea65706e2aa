#include "browser/WebBrowser.h"

#include "toolkit/Error.h"

using Microsoft::WRL::ComPtr;
using toolkit::OleCheck;

namespace browser {

namespace {
// An optional automation argument left out.
VARIANT Missing() {
    VARIANT missing;
    ::VariantInit(&missing);
    missing.vt = VT_ERROR;
    missing.scode = DISP_E_PARAMNOTFOUND;
    return missing;
}
}  // namespace

TWebBrowser::TWebBrowser(toolkit::Control* parent)
    : toolkit::OleControl(parent, CLSID_WebBrowserControl, IID_WebBrowserEvents2) {}

ComPtr<IWebBrowser2> TWebBrowser::DefaultInterface() {
    if (!browser_) OleCheck(DefaultDispatch().As(&browser_));
    return browser_;
}

void TWebBrowser::Navigate(const std::wstring& url) {
    toolkit::UniqueBstr address(url);
    VARIANT flags = Missing(), target = Missing(), postData = Missing(), headers = Missing();
    OleCheck(DefaultInterface()->Navigate(address.get(), &flags, &target, &postData, &headers));
}

void TWebBrowser::Navigate2(const VARIANT& url) {
    toolkit::UniqueVariant address;
    // VariantCopy only reads its source; its declaration lacks the const.
    OleCheck(::VariantCopy(address.get(), const_cast<VARIANT*>(&url)));
    VARIANT flags = Missing(), target = Missing(), postData = Missing(), headers = Missing();
    OleCheck(DefaultInterface()->Navigate2(address.get(), &flags, &target, &postData, &headers));
}

void TWebBrowser::Stop() { OleCheck(DefaultInterface()->Stop()); }

ComPtr<IDispatch> TWebBrowser::Document() {
    ComPtr<IDispatch> document;
    OleCheck(DefaultInterface()->get_Document(&document));
    return document;
}

HRESULT TWebBrowser::InvokeEvent(DISPID id, DISPPARAMS* params) {
    return DeliverEvent(*this, id, *params);
}

}  // namespace browser
