/*
 * Browser control host that adds the program's own site interfaces, a DDE server, print options
 * and handling of standard dialogs. The constructor sets up these parts and reads the locale's
 * unit. Loaded then computes the download and host-info flags. Outside design time, Loaded also
 * hooks the parent window and switches HandleMessage to the host's own routing. PageSetup sets a
 * request that DialogActivated consumes when the owner hook reports the dialog. Keys go to the
 * browser's accelerators, and DDE messages go to ddeServer_.
 */
#include "browser/EmbeddedWB.h"

#include <dde.h>
#include <olectl.h>

#include "browser/BrowserModule.h"
#include "browser/DialogAutomation.h"
#include "browser/EmbeddedWBSite.h"
#include "browser/ShellDdeSettings.h"
#include "toolkit/Application.h"
#include "toolkit/Error.h"
#include "toolkit/Registry.h"

using Microsoft::WRL::ComPtr;

namespace browser {

namespace {
// The extended-key bit of a key message's data: set for the separate cursor block.
constexpr LPARAM kExtendedKey = 1 << 24;
}  // namespace

TEmbeddedWB::HostSiteLink::~HostSiteLink() {
    site->Detach();
}

TEmbeddedWB::TEmbeddedWB(toolkit::Control* owner)
    : TWebBrowser(owner), hostSite_{std::make_shared<EmbeddedWBSite>(*this, Site())} {
    KeepWithSite(hostSite_.site);
    ReadShellDdeSettings(SharedShellDdeSettings());
    ddeListenerWindow_ = std::make_unique<DdeListenerWindow>(
        [this](HWND client, ATOM application, ATOM topic) { return ddeServer_.Initiate(client, application, topic); });
    printOptions_ = std::make_unique<TPrintOptions>();
    printOptions_->HTMLHeader.push_back("<HTML></HTML>");
    char measure[10] = {};
    ::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_IMEASURE, measure, sizeof measure);
    // Only a first character '1' counts as inches. Any other answer, including an empty buffer
    // when the call fails, counts as millimetres.
    localeUsesInches_ = measure[0] == '1';
    SetDownloadOptions({TDownloadControlOption::DLCTL_DLIMAGES, TDownloadControlOption::DLCTL_VIDEOS,
                        TDownloadControlOption::DLCTL_BGSOUNDS});
    SetUserInterfaceOptions({});
    EnableDDE = false;
}

TEmbeddedWB::~TEmbeddedWB() {
    // Detaches the site before the other members go, so the site no longer refers to this object.
    // HostSiteLink's destructor detaches it again when hostSite_ itself is destroyed.
    hostSite_->Detach();
    ddeListenerWindow_.reset();
    printOptions_.reset();
    // The hook exists only outside design time, matching Loaded.
    if (!Designing) {
        ownerHook_.reset();
        HookedOwner = nullptr;
    }
    DeleteUserAgent();
}

void TEmbeddedWB::Loaded() {
    downloadControlFlags_ = DownloadControlFlagsOf(downloadOptions_);
    hostInfoFlags_ = HostInfoFlagsOf(userInterfaceOptions_);
    if (!Designing) InstallOwnerHook();
    // At design time the print options take the stored page setup and the locale's unit. No hook
    // is installed, the own message handler stays off and no user-agent marker is written.
    if (Designing) {
        ReadPageSetup(*printOptions_);
        printOptions_->MarginsInInches = localeUsesInches_;
        return;
    }
    ownMessageHandler_ = true;
    // Written under HKEY_CURRENT_USER and deleted again by the destructor.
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
    // A property that is not a dispatch pointer raises through OleCheck, the same as a failed
    // QueryInterface.
    if (application->vt != VT_DISPATCH || !application->pdispVal) toolkit::OleCheck(E_NOINTERFACE);
    ComPtr<IOleControl> control;
    toolkit::OleCheck(application->pdispVal->QueryInterface(IID_PPV_ARGS(&control)));
    control->OnAmbientPropertyChange(kAmbientDownloadControl);
}

void TEmbeddedWB::SetfpExceptions(bool value) {
    BrowserModule::LoadFpuControlWord(value ? kFpuExceptionsRaised : kAllFpuExceptionsMasked);
    fpExceptions_ = value;
}

void TEmbeddedWB::PageSetup(bool hidden) {
    // Set before ExecWB so that DialogActivated, reached through the owner hook when the prompted
    // dialog takes the activation, finds the request. It clears the request after one use.
    pageSetupRequested_ = true;
    pageSetupHidden_ = hidden;
    toolkit::OleCheck(DefaultInterface()->ExecWB(OLECMDID_PAGESETUP, OLECMDEXECOPT_PROMPTUSER, nullptr, nullptr));
}

HRESULT TEmbeddedWB::ContainerAmbient(DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result) {
    return TWebBrowser::InvokeAmbient(id, flags, params, result);
}

// The host's interfaces win over the container's.
HRESULT TEmbeddedWB::QuerySiteInterface(REFIID iid, void** object) {
    return hostSite_->QueryOwnInterface(iid, object);
}

LRESULT TEmbeddedWB::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Until Loaded has run outside design time, every message goes straight to the base class.
    if (!ownMessageHandler_) return TWebBrowser::HandleMessage(message, wParam, lParam);
    switch (message) {
        case toolkit::CN_BASE + WM_KEYDOWN:
        case toolkit::CN_BASE + WM_KEYUP:
        case toolkit::CN_BASE + WM_CHAR:
        case toolkit::CN_BASE + WM_DEADCHAR:
            return RouteKey(message, wParam, lParam);
        case WM_ACTIVATE:
            if (wParam == WA_ACTIVE && OnActivateAttempt) OnActivateAttempt(*this);
            break;
        case WM_CLOSE: {
            bool canClose = true;
            if (OnCloseQuery) OnCloseQuery(*this, canClose);
            // Returning here swallows WM_CLOSE, so the base never closes the window.
            if (!canClose) return 0;
            break;
        }
        case WM_SYSCOMMAND:
            // The low four bits of the system-command code are masked off before the comparison.
            // Minimising then minimises the whole application instead of this window.
            if ((wParam & 0xFFF0) == SC_MINIMIZE) {
                toolkit::Application::Instance().Minimize();
                return 0;
            }
            break;
        case WM_DDE_EXECUTE:
            ddeServer_.Execute(reinterpret_cast<HWND>(wParam), lParam);
            return 0;
        case WM_DDE_TERMINATE:
            ddeServer_.Terminate(reinterpret_cast<HWND>(wParam));
            return 0;
        default:
            break;
    }
    return TWebBrowser::HandleMessage(message, wParam, lParam);
}

// Backspace and the cursor block's Left and Right stay with the window that has
// the focus; other keys go to the browser's accelerators first. Enter is
// always dispatched, whatever the browser made of it.
LRESULT TEmbeddedWB::RouteKey(UINT notification, WPARAM key, LPARAM data) {
    if (key == VK_BACK) return 0;
    // Only the extended-key bit separates the cursor block's arrows from the keypad's, whose Left
    // and Right go on to the accelerators.
    if ((key == VK_LEFT || key == VK_RIGHT) && (data & kExtendedKey)) return 0;
    DWORD position = ::GetMessagePos();
    // Rebuilds the original message from the CN_BASE notification, with the current message's time
    // and cursor position, for TranslateAccelerator.
    MSG message{Handle(),
                notification - toolkit::CN_BASE,
                key,
                data,
                static_cast<DWORD>(::GetMessageTime()),
                {static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))}};
    toolkit::UniqueVariant application = GetProperty(DISPID_WebBrowserApplication);
    if (application->vt != VT_DISPATCH || !application->pdispVal) toolkit::OleCheck(E_NOINTERFACE);
    ComPtr<IOleInPlaceActiveObject> active;
    toolkit::OleCheck(application->pdispVal->QueryInterface(IID_PPV_ARGS(&active)));
    HRESULT translated = active->TranslateAccelerator(&message);
    if (key == VK_RETURN) return 0;
    // One tells the caller the browser handled the key. Any other result, including S_FALSE, lets
    // normal dispatch go on.
    return translated == S_OK ? 1 : 0;
}

void TEmbeddedWB::InstallOwnerHook() {
    HookedOwner = Parent();
    // Without a parent that already has a window handle, no hook is installed and DialogActivated
    // is never called.
    if (HookedOwner && HookedOwner->HandleAllocated())
        ownerHook_ =
            std::make_unique<OwnerHook>(HookedOwner->Handle(), [this](HWND window) { DialogActivated(window); });
}

// A window took the activation from the owner.
void TEmbeddedWB::DialogActivated(HWND window) {
    bool hidden = false;
    if (IsStandardDialog(window)) {
        if (ReplaceCaption) ReplaceDialogCaption(window, toolkit::Application::Instance().Title());
        if (pageSetupRequested_) {
            hidden = pageSetupHidden_;
            pageSetupRequested_ = false;
            AutomatePageSetup(window, *printOptions_, localeUsesInches_, hidden);
        }
    }
    // A page-setup dialog automated while hidden is not passed to OnShowDialog. A visible one, or
    // any other window, is.
    if (!hidden && OnShowDialog && window) OnShowDialog(*this, window);
}

void TEmbeddedWB::WriteUserAgent() {
    toolkit::RegistryCursor cursor(HKEY_CURRENT_USER);
    // The value's name is the user agent itself and its data is empty. Nothing is written when the
    // key cannot be opened or created.
    if (cursor.OpenKey(kUserAgentKey, toolkit::KeyAccess::Create)) cursor.WriteString(UserAgent, "");
}

// A failed deletion is of no consequence: the value is only a marker while the host lives.
void TEmbeddedWB::DeleteUserAgent() {
    toolkit::RegistryCursor cursor(HKEY_CURRENT_USER);
    if (cursor.OpenKey(kUserAgentKey, toolkit::KeyAccess::Write)) cursor.DeleteValue(UserAgent);
}

}  // namespace browser
