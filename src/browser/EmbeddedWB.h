// TEmbeddedWB: the host of the web browser control inside the converter frame.
// It tells the browser its download-control flags and host-info flags, takes
// the browser's calls into its site (EmbeddedWBSite), offers key messages to
// the browser before they are dispatched, sets the floating-point exception
// masking of the user-interface thread, reads the shell's DDE settings for its
// DDE server and keeps the "Riro Vidivera" user-agent value while it lives.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "browser/DdeListenerWindow.h"
#include "browser/DdeServer.h"
#include "browser/EmbeddedWBHooks.h"
#include "browser/EmbeddedWBOptions.h"
#include "browser/OwnerHook.h"
#include "browser/WebBrowser.h"

namespace browser {

class EmbeddedWBSite;

class TEmbeddedWB : public TWebBrowser, public EmbeddedWBHooks {
public:
    explicit TEmbeddedWB(toolkit::Control* owner);
    ~TEmbeddedWB() override;

    // Runs once after the owner has set the properties.
    void Loaded();
    // Set while the host is edited in a designer rather than run.
    bool Designing = false;

    const TDownloadControlOptions& DownloadOptions() const { return downloadOptions_; }
    // Stores the set and announces the change to the browser (ambient -5512).
    void SetDownloadOptions(const TDownloadControlOptions& options);
    const TUserInterfaceOptions& UserInterfaceOptions() const { return userInterfaceOptions_; }
    void SetUserInterfaceOptions(const TUserInterfaceOptions& options);
    std::uint32_t DownloadControlFlags() const { return downloadControlFlags_; }
    std::uint32_t HostInfoFlags() const { return hostInfoFlags_; }

    bool fpExceptions() const { return fpExceptions_; }
    // Loads kFpuExceptionsRaised (true) or kAllFpuExceptionsMasked (false), and
    // makes it the program's default.
    void SetfpExceptions(bool value);

    bool EnableDDE = false;
    bool ReplaceCaption = false;
    // The name of the value written under the user-agent key.
    std::string UserAgent;
    std::string HelpFile;
    TPrintOptions& PrintOptions() { return *printOptions_; }
    bool LocaleUsesInches() const { return localeUsesInches_; }
    HWND DdeListenerWindowHandle() const { return ddeListenerWindow_->Handle(); }

    // Asks the browser for its page-setup dialog, which the owner hook then
    // fills from PrintOptions and closes; hidden keeps it off the screen.
    void PageSetup(bool hidden);

    // The container's standard answer to an ambient property read.
    HRESULT ContainerAmbient(DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result);

protected:
    HRESULT QuerySiteInterface(REFIID iid, void** object) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void AnnounceDownloadControl();
    LRESULT RouteKey(UINT notification, WPARAM key, LPARAM data);
    void InstallOwnerHook();
    void DialogActivated(HWND window);
    void WriteUserAgent();
    void DeleteUserAgent();

    bool fpExceptions_ = true;
    std::unique_ptr<DdeListenerWindow> ddeListenerWindow_;
    std::unique_ptr<TPrintOptions> printOptions_;
    bool localeUsesInches_ = false;
    TDownloadControlOptions downloadOptions_;
    TUserInterfaceOptions userInterfaceOptions_;
    std::uint32_t downloadControlFlags_ = 0;
    std::uint32_t hostInfoFlags_ = 0;
    // The host's own message handling, switched on at load at run time.
    bool ownMessageHandler_ = false;
    toolkit::Control* HookedOwner = nullptr;
    std::unique_ptr<OwnerHook> ownerHook_;
    DdeServer ddeServer_{*this};
    bool pageSetupRequested_ = false;
    bool pageSetupHidden_ = false;
    // The host's part of the browser site, which the container's site keeps and
    // which can outlive the host: detached from it however the host ends, before
    // anything the browser could reach through it goes. Declared last, so that a
    // failing constructor detaches it first too.
    struct HostSiteLink {
        std::shared_ptr<EmbeddedWBSite> site;
        ~HostSiteLink();
        EmbeddedWBSite* operator->() const { return site.get(); }
    };
    HostSiteLink hostSite_;
};

// The key of the user-agent value, from the root of HKEY_CURRENT_USER.
inline constexpr char kUserAgentKey[] =
    "\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\User Agent\\Riro Vidivera";
// The ambient property by which the browser reads the download-control flags
// (DISPID_AMBIENT_DLCONTROL; its header's DLCTL_ macros would clash with the option names).
constexpr DISPID kAmbientDownloadControl = -5512;
// The control words fpExceptions loads: invalid operation, division by zero and
// overflow raised (the others masked), or all six masked; both with 64-bit
// precision and round to nearest.
constexpr std::uint16_t kFpuExceptionsRaised = 0x1332;
constexpr std::uint16_t kAllFpuExceptionsMasked = 0x133F;

}  // namespace browser
