/*
 * Hosts the browser control in a form and counts the top-level document completions, so Load and
 * AwaitDocumentComplete can wait for the next one.
 */
#include "support/BrowserWindow.h"

#include <gtest/gtest.h>

#include "toolkit/Application.h"

namespace testsupport {

BrowserWindow::BrowserWindow() : form_("TCardbridgeTestBrowserForm"), control_(&form_) {
    form_.SetClientSize(400, 300);
    control_.SetAlign(toolkit::Align::Client);
    // The form's window is created before the control's interface is asked for.
    form_.Handle();
    browser_ = control_.DefaultInterface();
    control_.OnDocumentComplete = [this](browser::TWebBrowser&, IDispatch* pDisp, VARIANT&) {
        Microsoft::WRL::ComPtr<IUnknown> frame, top;
        if (pDisp != nullptr) pDisp->QueryInterface(IID_PPV_ARGS(&frame));
        browser_.As(&top);
        // Only the top-level document counts: IUnknown pointers are compared, so a frame's
        // completion is ignored.
        if (frame == top) ++completions_;
    };
}

void BrowserWindow::Load(const std::wstring& url) {
    control_.Navigate(url);
    EXPECT_TRUE(AwaitDocumentComplete()) << "no completion of the page";
}

bool BrowserWindow::AwaitDocumentComplete() {
    int before = completions_;
    // At most 1000 rounds of up to 20 ms each, roughly 20 seconds.
    for (int tries = 0; tries < 1000 && completions_ == before; ++tries) {
        toolkit::Application::Instance().ProcessMessages();
        if (completions_ == before) ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    return completions_ != before;
}

}  // namespace testsupport
