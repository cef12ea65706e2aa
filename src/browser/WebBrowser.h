// The container bound to the platform's web browser control: its class and
// event identities, its events, the kept IWebBrowser2 reference and navigation.
#pragma once

#include <exdisp.h>
#include <wrl/client.h>

#include <string>

#include "browser/WebBrowserEvents.h"
#include "toolkit/OleControl.h"

namespace browser {

// {8856F961-340A-11D0-A96B-00C04FD705A2}
inline constexpr CLSID CLSID_WebBrowserControl = {
    0x8856F961, 0x340A, 0x11D0, {0xA9, 0x6B, 0x00, 0xC0, 0x4F, 0xD7, 0x05, 0xA2}};
// {34A715A0-6587-11D0-924A-0020AFC7AC4D}
inline constexpr IID IID_WebBrowserEvents2 = {
    0x34A715A0, 0x6587, 0x11D0, {0x92, 0x4A, 0x00, 0x20, 0xAF, 0xC7, 0xAC, 0x4D}};
// The browser's Application property.
constexpr DISPID DISPID_WebBrowserApplication = 200;

class TWebBrowser : public toolkit::OleControl, public WebBrowserEvents {
public:
    explicit TWebBrowser(toolkit::Control* parent);

    // Fetched from the control on the first request and kept: every request
    // gives the same pointer, which is also what the browser's events carry.
    Microsoft::WRL::ComPtr<IWebBrowser2> DefaultInterface();
    // Starts navigation to url; its end is reported by OnDocumentComplete. A
    // refusal by the browser raises an error.
    void Navigate(const std::wstring& url);
    // The same with the address as a variant (text or a shell item list).
    void Navigate2(const VARIANT& url);
    // Cancels the navigation and download under way; a refusal raises an error.
    void Stop();
    Microsoft::WRL::ComPtr<IDispatch> Document();

protected:
    HRESULT InvokeEvent(DISPID id, DISPPARAMS* params) override;

private:
    Microsoft::WRL::ComPtr<IWebBrowser2> browser_;
};

}  // namespace browser
