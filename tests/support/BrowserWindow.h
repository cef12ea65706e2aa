// A hidden window hosting the web browser control the way the converter does,
// for tests that need a real browser: its IWebBrowser2, its document, and a
// wait for the top-level document to complete.
#pragma once

#include "browser/WebBrowser.h"
#include "toolkit/Form.h"

namespace testsupport {

class BrowserWindow {
public:
    BrowserWindow();

    IWebBrowser2* Browser() { return browser_.Get(); }
    browser::TWebBrowser& Control() { return control_; }
    // Navigates and waits for the top-level completion.
    void Load(const std::wstring& url);
    // Handles messages until the next top-level document completion; false when
    // none came while a slow machine would have finished.
    bool AwaitDocumentComplete();

private:
    toolkit::Form form_;
    browser::TWebBrowser control_;
    Microsoft::WRL::ComPtr<IWebBrowser2> browser_;
    int completions_ = 0;
};

}  // namespace testsupport
