// The events of the web browser control (DWebBrowserEvents2): one bound
// callable per event, and the delivery of an event to it. In-out arguments are
// passed by reference, so a handler's writes go back to the browser.
#pragma once

#include <oaidl.h>

#include <functional>
#include <string>

namespace browser {

class TWebBrowser;

class WebBrowserEvents {
public:
    using NotifyEvent = std::function<void(TWebBrowser& sender)>;
    using TextEvent = std::function<void(TWebBrowser& sender, const std::wstring& text)>;
    using BoolEvent = std::function<void(TWebBrowser& sender, VARIANT_BOOL value)>;
    using NavigationEvent = std::function<void(TWebBrowser& sender, IDispatch* pDisp, VARIANT& URL)>;

    TextEvent OnStatusTextChange;
    std::function<void(TWebBrowser& sender, LONG Progress, LONG ProgressMax)> OnProgressChange;
    std::function<void(TWebBrowser& sender, LONG Command, VARIANT_BOOL Enable)> OnCommandStateChange;
    NotifyEvent OnDownloadBegin;
    NotifyEvent OnDownloadComplete;
    TextEvent OnTitleChange;
    TextEvent OnPropertyChange;
    std::function<void(TWebBrowser& sender, IDispatch* pDisp, VARIANT& URL, VARIANT& Flags, VARIANT& TargetFrameName,
                       VARIANT& PostData, VARIANT& Headers, VARIANT_BOOL& Cancel)>
        OnBeforeNavigate2;
    // A handler that sets ppDisp hands the browser a reference it owns.
    std::function<void(TWebBrowser& sender, IDispatch*& ppDisp, VARIANT_BOOL& Cancel)> OnNewWindow2;
    NavigationEvent OnNavigateComplete2;
    NavigationEvent OnDocumentComplete;
    NotifyEvent OnQuit;
    BoolEvent OnVisible;
    BoolEvent OnToolBar;
    BoolEvent OnMenuBar;
    BoolEvent OnStatusBar;
    BoolEvent OnFullScreen;
    BoolEvent OnTheaterMode;

protected:
    // Calls the handler of event id with the arguments of params (last one
    // first, as automation passes them). Unknown identifiers and events without
    // a handler are ignored; arguments of the wrong number or type are refused.
    HRESULT DeliverEvent(TWebBrowser& sender, DISPID id, const DISPPARAMS& params) const;
};

}  // namespace browser
