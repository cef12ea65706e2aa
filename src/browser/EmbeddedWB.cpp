#include "browser/EmbeddedWB.h"

#include <olectl.h>

#include "browser/BrowserModule.h"
#include "browser/ShellDdeSettings.h"
#include "toolkit/Error.h"
#include "toolkit/Registry.h"

using Microsoft::WRL::ComPtr;

namespace browser {

TEmbeddedWB::TEmbeddedWB(toolkit::Control* owner) : TWebBrowser(owner) {
    ReadShellDdeSettings(SharedShellDdeSettings());
    ddeListenerWindow_ = std::make_unique<DdeListenerWindow>();
    printOptions_ = std::make_unique<TPrintOptions>();
    printOptions_->HTMLHeader.push_back("<HTML></HTML>");
    char measure[10] = {};
    ::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_IMEASURE, measure, sizeof measure);
    localeUsesInches_ = measure[0] == '1';
    SetDownloadOptions({TDownloadControlOption::DLCTL_DLIMAGES, TDownloadControlOption::DLCTL_VIDEOS,
                        TDownloadControlOption::DLCTL_BGSOUNDS});
    SetUserInterfaceOptions({});
    EnableDDE = false;
}

TEmbeddedWB::~TEmbeddedWB() {
    ddeListenerWindow_.reset();
    printOptions_.reset();
    DeleteUserAgent();
}

void TEmbeddedWB::Loaded() {
    downloadControlFlags_ = DownloadControlFlagsOf(downloadOptions_);
    hostInfoFlags_ = HostInfoFlagsOf(userInterfaceOptions_);
    WriteUserAgent();
}

void TEmbeddedWB::SetDownloadOptions(const TDownloadControlOptions& options) {
    downloadOptions_ = options;
    downloadControlFlags_ = DownloadControlFlagsOf(options);
    AnnounceDownloadControl();
}

// The host-info flags reach the browser only through GetHostInfo; the browser is
// still told to read the download control again, as for the download options.
void TEmbeddedWB::SetUserInterfaceOptions(const TUserInterfaceOptions& options) {
    userInterfaceOptions_ = options;
    hostInfoFlags_ = HostInfoFlagsOf(options);
    AnnounceDownloadControl();
}

void TEmbeddedWB::AnnounceDownloadControl() {
    toolkit::UniqueVariant application = GetProperty(DISPID_WebBrowserApplication);
    if (application->vt != VT_DISPATCH || !application->pdispVal) toolkit::OleCheck(E_NOINTERFACE);
    ComPtr<IOleControl> control;
    toolkit::OleCheck(application->pdispVal->QueryInterface(IID_PPV_ARGS(&control)));
    control->OnAmbientPropertyChange(kAmbientDownloadControl);
}

void TEmbeddedWB::SetfpExceptions(bool value) {
    BrowserModule::LoadFpuControlWord(value ? BrowserModule::SavedFpuControlWord() : kAllFpuExceptionsMasked);
    fpExceptions_ = value;
}

HRESULT TEmbeddedWB::InvokeAmbient(DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result) {
    if (id == kAmbientDownloadControl && (flags & DISPATCH_PROPERTYGET) && result) {
        result->vt = VT_I4;
        result->lVal = static_cast<LONG>(downloadControlFlags_);
        return S_OK;
    }
    return TWebBrowser::InvokeAmbient(id, flags, params, result);
}

void TEmbeddedWB::WriteUserAgent() {
    toolkit::RegistryCursor cursor(HKEY_CURRENT_USER);
    if (cursor.OpenKey(kUserAgentKey, true)) cursor.WriteString(UserAgent, "");
}

// A failed deletion is of no consequence: the value is only a marker while the host lives.
void TEmbeddedWB::DeleteUserAgent() {
    toolkit::RegistryCursor cursor(HKEY_CURRENT_USER);
    if (cursor.OpenKey(kUserAgentKey, false)) cursor.DeleteValue(UserAgent);
}

}  // namespace browser
