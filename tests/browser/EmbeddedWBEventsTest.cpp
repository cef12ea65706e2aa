// Navigation through the host and the browser's events coming back to it.
#include <exdispid.h>

#include "BrowserTestSupport.h"
#include "toolkit/Error.h"

using namespace browser;
using browsertest::HostedBrowser;
using browsertest::PumpPending;
using browsertest::PumpUntil;
using Microsoft::WRL::ComPtr;

namespace {
// Yields the address text only when the variant holds a non-null BSTR. Any other variant gives an
// empty string, so a handler records "" instead of reading through a null pointer.
std::wstring UrlOf(const VARIANT& url) {
    return url.vt == VT_BSTR && url.bstrVal ? url.bstrVal : L"";
}

// The browser object behind an event's pDisp, as the converter compares it.
IWebBrowser2* BrowserOf(IDispatch* pDisp) {
    // Null pDisp, or an object without IWebBrowser2, gives nullptr. The ComPtr gives its reference
    // back on return, so the pointer returned owns nothing; the tests only compare it for identity
    // while pDisp keeps the object alive.
    ComPtr<IWebBrowser2> browser;
    if (pDisp) pDisp->QueryInterface(IID_PPV_ARGS(&browser));
    return browser.Get();
}

// One OnDocumentComplete call: the browser object the event named and the address it carried.
struct Completion {
    IWebBrowser2* browser;
    std::wstring url;
};

// The arguments of one event, given in the order the event declares them and
// handed over last first, as the browser sends them.
class Arguments {
public:
    // Each builder appends one VARIANT to declared_ in declaration order. The BSTR allocated here
    // belongs to that UniqueVariant and lives as long as the Arguments object.
    Arguments& Text(const wchar_t* text) {
        Add(VT_BSTR)->bstrVal = ::SysAllocString(text);
        return *this;
    }
    Arguments& Long(LONG value) {
        Add(VT_I4)->lVal = value;
        return *this;
    }
    Arguments& Bool(VARIANT_BOOL value) {
        Add(VT_BOOL)->boolVal = value;
        return *this;
    }
    // The AddRef gives the stored VT_DISPATCH a reference of its own, so the object stays alive
    // while the argument list holds it.
    Arguments& Dispatch(IDispatch* object) {
        Add(VT_DISPATCH)->pdispVal = object;
        object->AddRef();
        return *this;
    }
    // By-reference arguments point at the caller's storage, which Arguments does not own. The
    // target must outlive the firing, and whatever a handler writes through it lands in the
    // caller's variable.
    Arguments& VariantRef(VARIANT* target) {
        Add(VT_VARIANT | VT_BYREF)->pvarVal = target;
        return *this;
    }
    Arguments& BoolRef(VARIANT_BOOL* target) {
        Add(VT_BOOL | VT_BYREF)->pboolVal = target;
        return *this;
    }
    Arguments& DispatchRef(IDispatch** target) {
        Add(VT_DISPATCH | VT_BYREF)->ppdispVal = target;
        return *this;
    }
    // IDispatch::Invoke lists arguments right to left, so reversed_ is rebuilt back to front on
    // every call. For example, Long(30).Long(100) gives rgvarg {100, 30}. The returned DISPPARAMS
    // points into reversed_, so it is only valid until the next Params call or until this object
    // goes. There are no named arguments.
    DISPPARAMS Params() {
        reversed_.clear();
        for (auto it = declared_.rbegin(); it != declared_.rend(); ++it) reversed_.push_back(*it->get());
        return DISPPARAMS{reversed_.data(), nullptr, static_cast<UINT>(reversed_.size()), 0};
    }

private:
    // Sets only the type and returns the new slot for the caller to fill at once. A later Add may
    // move the vector, so the pointer is not kept.
    VARIANT* Add(VARTYPE type) {
        declared_.emplace_back();
        declared_.back()->vt = type;
        return declared_.back().get();
    }
    std::vector<toolkit::UniqueVariant> declared_;
    // Bitwise copies of the owned variants: the same BSTRs, objects and reference targets. Nothing
    // is cleared through them.
    std::vector<VARIANT> reversed_;  // shallow copies: declared_ owns the values
};

// Any type other than text or a 32-bit integer shows as "vt" plus its type number. For example, an
// empty variant shows as "vt0", which is what the BeforeNavigate2 case expects for its untouched
// post data.
std::wstring Shown(const VARIANT& value) {
    if (value.vt == VT_BSTR) return value.bstrVal;
    if (value.vt == VT_I4) return std::to_wstring(value.lVal);
    return L"vt" + std::to_wstring(value.vt);
}
}  // namespace

TEST(EmbeddedWBEvents, NavigateGivesFourMissingArgumentsAndCompletesLater) {
    HostedBrowser hosted;
    std::vector<std::wstring> completed;
    hosted.host->OnDocumentComplete = [&](TWebBrowser&, IDispatch*, VARIANT& url) { completed.push_back(UrlOf(url)); };
    hosted.host->Navigate(L"about:blank");
    // Never from inside Navigate.
    EXPECT_TRUE(completed.empty());
    // Only the address was given, so the four optional arguments after it must reach the browser
    // as missing: VT_ERROR holding DISP_E_PARAMNOTFOUND, the COM form of an omitted optional
    // argument.
    BrowserRecord record = hosted.Record();
    EXPECT_EQ(1, record.navigations);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(VT_ERROR, record.navigateArgumentTypes[i]) << i;
        EXPECT_EQ(DISP_E_PARAMNOTFOUND, record.navigateArgumentCodes[i]) << i;
    }
    // The completion comes back only through the message loop, so the messages are pumped until it
    // has arrived.
    ASSERT_TRUE(PumpUntil([&] { return !completed.empty(); }));
    EXPECT_EQ(std::vector<std::wstring>{L"about:blank"}, completed);
    // The loaded document must report the host's own browser object as the browser it is shown in.
    ComPtr<IDispatch> document = hosted.host->Document();
    ComPtr<ITestDocument> page;
    ASSERT_EQ(S_OK, document.As(&page));
    ComPtr<IWebBrowser2> shownIn;
    ASSERT_EQ(S_OK, page->GetBrowser(&shownIn));
    EXPECT_EQ(hosted.host->DefaultInterface().Get(), shownIn.Get());
}

TEST(EmbeddedWBEvents, TopLevelCompletionCarriesTheBrowserItselfAndFramesTheirOwn) {
    HostedBrowser hosted;
    std::vector<Completion> completions;
    hosted.host->OnDocumentComplete = [&](TWebBrowser&, IDispatch* pDisp, VARIANT& url) {
        completions.push_back({BrowserOf(pDisp), UrlOf(url)});
    };
    hosted.host->Navigate(L"http://frames.example/");
    // The frames page sends three completions: each frame with its own browser object first, then
    // the top-level page last, naming the host's browser itself.
    ASSERT_TRUE(PumpUntil([&] { return completions.size() == 3; }));
    IWebBrowser2* top = hosted.host->DefaultInterface().Get();
    EXPECT_EQ(L"http://frames.example/left", completions[0].url);
    EXPECT_EQ(L"http://frames.example/right", completions[1].url);
    EXPECT_NE(top, completions[0].browser);
    EXPECT_NE(top, completions[1].browser);
    EXPECT_NE(completions[0].browser, completions[1].browser);
    EXPECT_EQ(top, completions[2].browser);
    EXPECT_EQ(L"http://frames.example/", completions[2].url);

    // An extra frame completion after the page's own.
    hosted.Test()->AddFrameCompletion(L"http://frames.example/late");
    ASSERT_TRUE(PumpUntil([&] { return completions.size() == 4; }));
    EXPECT_NE(top, completions[3].browser);
}

TEST(EmbeddedWBEvents, HeldCompletionWaitsUntilReleased) {
    HostedBrowser hosted;
    int navigated = 0;
    int completed = 0;
    hosted.host->OnNavigateComplete2 = [&](TWebBrowser&, IDispatch*, VARIANT&) { ++navigated; };
    hosted.host->OnDocumentComplete = [&](TWebBrowser&, IDispatch*, VARIANT&) { ++completed; };
    hosted.Test()->HoldCompletion(TRUE);
    hosted.host->Navigate(L"http://shop.example/login");
    // NavigateComplete2 has arrived at this point. PumpPending then drains what is queued, so an
    // unheld completion would already have been counted.
    ASSERT_TRUE(PumpUntil([&] { return navigated == 1; }));
    PumpPending();
    EXPECT_EQ(0, completed);
    hosted.Test()->HoldCompletion(FALSE);
    ASSERT_TRUE(PumpUntil([&] { return completed == 1; }));
}

TEST(EmbeddedWBEvents, InOutArgumentsReachTheBrowser) {
    HostedBrowser hosted;
    int navigated = 0;
    hosted.host->OnNavigateComplete2 = [&](TWebBrowser&, IDispatch*, VARIANT&) { ++navigated; };
    int asked = 0;
    hosted.host->OnBeforeNavigate2 = [&](TWebBrowser&, IDispatch*, VARIANT& url, VARIANT&, VARIANT&, VARIANT&, VARIANT&,
                                         VARIANT_BOOL& cancel) {
        ++asked;
        // Cancel is a reference into the browser's own argument. Setting it here is what makes the
        // browser record the navigation as cancelled and send no NavigateComplete2.
        if (UrlOf(url) == L"http://shop.example/login") cancel = VARIANT_TRUE;
    };
    hosted.host->Navigate(L"http://shop.example/login");
    ASSERT_TRUE(PumpUntil([&] { return asked == 1; }));
    // Drains the queue, so a NavigateComplete2 sent after the cancellation would have been
    // counted.
    PumpPending();
    EXPECT_TRUE(hosted.Record().lastNavigationCancelled);
    EXPECT_EQ(0, navigated);

    // A page asking for a window: refused by the handler, as the converter does.
    hosted.host->OnNewWindow2 = [](TWebBrowser&, IDispatch*&, VARIANT_BOOL& cancel) { cancel = VARIANT_TRUE; };
    hosted.host->Navigate(L"http://popup.example/");
    ASSERT_TRUE(PumpUntil([&] { return hosted.Record().newWindowRequests == 1; }));
    EXPECT_TRUE(hosted.Record().newWindowCancelled);
    // This navigation is not to the login address, so the OnBeforeNavigate2 handler still bound
    // from above leaves it uncancelled.
    EXPECT_FALSE(hosted.Record().lastNavigationCancelled);

    // Without a handler the browser's Cancel stays false.
    hosted.host->OnNewWindow2 = nullptr;
    // With the handler cleared, the event reaches no code that could write Cancel, so the browser
    // sees the false it sent.
    hosted.Test()->AskForNewWindow(L"http://popup.example/advert");
    ASSERT_TRUE(PumpUntil([&] { return hosted.Record().newWindowRequests == 2; }));
    EXPECT_FALSE(hosted.Record().newWindowCancelled);
}

TEST(EmbeddedWBEvents, HandlerExceptionIsShownAndTheBrowserGoesOn) {
    HostedBrowser hosted;
    std::vector<std::wstring> completed;
    hosted.host->OnDocumentComplete = [&](TWebBrowser&, IDispatch*, VARIANT& url) {
        completed.push_back(UrlOf(url));
        // Only the first call throws. The error must not escape into the browser's event call, so
        // the later completions still arrive and the text comes out as one caught message box.
        if (completed.size() == 1) throw toolkit::Error("The handler failed");
    };
    browsertest::MessageBoxCatcher catcher;
    hosted.host->Navigate(L"http://frames.example/");
    // The first (frame) completion throws; the browser still delivers the rest.
    ASSERT_TRUE(PumpUntil([&] { return completed.size() == 3; }));
    ASSERT_TRUE(PumpUntil([&] { return !catcher.Texts().empty(); }));
    EXPECT_EQ(std::vector<std::string>{"The handler failed"}, catcher.Texts());
}

TEST(EmbeddedWBEvents, Navigate2TakesTheAddressAsVariant) {
    HostedBrowser hosted;
    std::vector<std::wstring> completed;
    hosted.host->OnDocumentComplete = [&](TWebBrowser&, IDispatch*, VARIANT& url) { completed.push_back(UrlOf(url)); };
    toolkit::UniqueVariant address;
    address->vt = VT_BSTR;
    address->bstrVal = ::SysAllocString(L"http://shop.example/login");
    // The address goes in as a VARIANT. The optional arguments must still arrive as the same four
    // missing ones that Navigate sends.
    hosted.host->Navigate2(*address.get());
    BrowserRecord record = hosted.Record();
    EXPECT_EQ(1, record.navigations);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(DISP_E_PARAMNOTFOUND, record.navigateArgumentCodes[i]) << i;
    ASSERT_TRUE(PumpUntil([&] { return completed.size() == 1; }));
    EXPECT_EQ(L"http://shop.example/login", completed[0]);
}

// What the stand-ins of the form filler and its agent rely on: the document
// names its browser, its address and its fields, filled or not.
TEST(EmbeddedWBEvents, DocumentKnowsItsBrowserAddressAndFields) {
    HostedBrowser hosted;
    int completed = 0;
    hosted.host->OnDocumentComplete = [&](TWebBrowser&, IDispatch*, VARIANT&) { ++completed; };
    // Arranges for the next page loaded to carry "anna" in its "login" field, so that the field
    // list read back shows one filled field and one empty one.
    ASSERT_EQ(S_OK, hosted.Test()->FillOnNextLoad(L"login", L"anna"));
    hosted.host->Navigate(L"http://shop.example/login");
    ASSERT_TRUE(PumpUntil([&] { return completed == 1; }));
    ComPtr<ITestDocument> page;
    ASSERT_EQ(S_OK, hosted.host->Document().As(&page));
    toolkit::UniqueBstr address;
    page->GetAddress(address.put());
    EXPECT_EQ(L"http://shop.example/login", address.str());
    LONG count = 0;
    page->GetFieldCount(&count);
    std::vector<std::pair<std::wstring, std::wstring>> fields;
    // Fields are read by index from 0 to count-1, so the comparison below also checks their order.
    for (LONG i = 0; i < count; ++i) {
        toolkit::UniqueBstr name, value;
        ASSERT_EQ(S_OK, page->GetField(i, name.put(), value.put()));
        fields.emplace_back(name.str(), value.str());
    }
    std::vector<std::pair<std::wstring, std::wstring>> expected = {{L"login", L"anna"}, {L"password", L""}};
    EXPECT_EQ(expected, fields);
}

// Every event the browser sends, through the sink the host connected: each
// argument reaches its handler in its declared place, the in-out ones by
// reference, so that what a handler writes goes back to the browser.
TEST(EmbeddedWBEvents, EveryEventReachesItsHandlerWithItsArguments) {
    HostedBrowser hosted;
    TEmbeddedWB& host = *hosted.host;
    // The host's browser object, used both as the pDisp the events carry and as the object
    // handlers compare against to print "self".
    IDispatch* browser = host.DefaultInterface().Get();
    std::wstring got;
    VARIANT url, flags, target, postData, headers;
    // These variants belong to the test and are cleared at the end. Post data is left VT_EMPTY,
    // which is why the BeforeNavigate2 expectation contains "vt0".
    for (VARIANT* v : {&url, &flags, &target, &postData, &headers}) ::VariantInit(v);
    url.vt = VT_BSTR;
    url.bstrVal = ::SysAllocString(L"http://shop.example/");
    flags.vt = VT_I4;
    flags.lVal = 64;
    target.vt = VT_BSTR;
    target.bstrVal = ::SysAllocString(L"main");
    headers.vt = VT_BSTR;
    headers.bstrVal = ::SysAllocString(L"Referer: x");
    // Shared by the BeforeNavigate2 and NewWindow2 cases. Both handlers write VARIANT_TRUE through
    // it, which is checked once all cases have run.
    VARIANT_BOOL cancel = VARIANT_FALSE;
    IDispatch* newWindow = nullptr;
    // The handler's VARIANT& is by reference only if it is the very variable the test passed. A
    // copy appends " (copied)" to the text, and the expected string then no longer matches.
    auto byReference = [&](const VARIANT& seen, const VARIANT& sent) { return &seen == &sent ? L"" : L" (copied)"; };

    // One event: its identifier, how to build its arguments in declared order, how to bind its
    // handler on the host, and the text the bound handler must leave in got.
    struct Case {
        DISPID id;
        std::function<void(Arguments&)> arguments;
        std::function<void()> bind;
        std::wstring expected;
    };
    // Events of one text or one flag, shown as "name value".
    auto textCase = [&](DISPID id, WebBrowserEvents::TextEvent WebBrowserEvents::*event, std::wstring name,
                        std::wstring text) {
        // The text is captured by value, so its c_str() is still valid whenever the case is fired,
        // however often.
        return Case{id, [text](Arguments& a) { a.Text(text.c_str()); },
                    [&host, &got, event, name] {
                        host.*event = [&got, name](TWebBrowser&, const std::wstring& value) {
                            got = name + L" " + value;
                        };
                    },
                    name + L" " + text};
    };
    // std::to_wstring of a VARIANT_BOOL prints its short value. VARIANT_TRUE therefore shows as
    // "-1" and VARIANT_FALSE as "0", so "visible -1" is expected.
    auto flagCase = [&](DISPID id, WebBrowserEvents::BoolEvent WebBrowserEvents::*event, std::wstring name,
                        VARIANT_BOOL flag) {
        return Case{id, [flag](Arguments& a) { a.Bool(flag); },
                    [&host, &got, event, name] {
                        host.*event = [&got, name](TWebBrowser&, VARIANT_BOOL value) {
                            got = name + L" " + std::to_wstring(value);
                        };
                    },
                    name + L" " + std::to_wstring(flag)};
    };
    // The browser object and the address, by reference.
    auto navigationCase = [&](DISPID id, WebBrowserEvents::NavigationEvent WebBrowserEvents::*event,
                              std::wstring name) {
        // The browser object by value and the address by reference. The expected text has no "
        // (copied)", so the handler must see the test's url variable itself.
        return Case{id, [&](Arguments& a) { a.Dispatch(browser).VariantRef(&url); },
                    [&, event, name] {
                        host.*event = [&, name](TWebBrowser&, IDispatch* pDisp, VARIANT& URL) {
                            got =
                                name + (pDisp == browser ? L" self " : L" other ") + Shown(URL) + byReference(URL, url);
                        };
                    },
                    name + L" self http://shop.example/"};
    };
    const Case cases[] = {
        textCase(DISPID_STATUSTEXTCHANGE, &WebBrowserEvents::OnStatusTextChange, L"status", L"Loading"),
        {DISPID_PROGRESSCHANGE, [](Arguments& a) { a.Long(30).Long(100); },
         [&] {
             host.OnProgressChange = [&](TWebBrowser&, LONG progress, LONG most) {
                 got = L"progress " + std::to_wstring(progress) + L"/" + std::to_wstring(most);
             };
         },
         L"progress 30/100"},
        {DISPID_COMMANDSTATECHANGE, [](Arguments& a) { a.Long(2).Bool(VARIANT_TRUE); },
         [&] {
             host.OnCommandStateChange = [&](TWebBrowser&, LONG command, VARIANT_BOOL enable) {
                 got = L"command " + std::to_wstring(command) + L" " + std::to_wstring(enable);
             };
         },
         L"command 2 -1"},
        {DISPID_DOWNLOADBEGIN, [](Arguments&) {},
         [&] { host.OnDownloadBegin = [&](TWebBrowser&) { got = L"download begins"; }; }, L"download begins"},
        {DISPID_DOWNLOADCOMPLETE, [](Arguments&) {},
         [&] { host.OnDownloadComplete = [&](TWebBrowser&) { got = L"download ends"; }; }, L"download ends"},
        textCase(DISPID_TITLECHANGE, &WebBrowserEvents::OnTitleChange, L"title", L"Shop"),
        textCase(DISPID_PROPERTYCHANGE, &WebBrowserEvents::OnPropertyChange, L"property", L"{prop}"),
        {DISPID_BEFORENAVIGATE2,
         [&](Arguments& a) {
             a.Dispatch(browser)
                 .VariantRef(&url)
                 .VariantRef(&flags)
                 .VariantRef(&target)
                 .VariantRef(&postData)
                 .VariantRef(&headers)
                 .BoolRef(&cancel);
         },
         [&] {
             host.OnBeforeNavigate2 = [&](TWebBrowser&, IDispatch* pDisp, VARIANT& URL, VARIANT& Flags,
                                          VARIANT& TargetFrameName, VARIANT& PostData, VARIANT& Headers,
                                          VARIANT_BOOL& Cancel) {
                 got = L"before " + std::wstring(pDisp == browser ? L"self " : L"other ") + Shown(URL) +
                       byReference(URL, url) + L" " + Shown(Flags) + byReference(Flags, flags) + L" " +
                       Shown(TargetFrameName) + byReference(TargetFrameName, target) + L" " + Shown(PostData) +
                       byReference(PostData, postData) + L" " + Shown(Headers) + byReference(Headers, headers);
                 // Written through the handler's reference, this must reach the test's cancel
                 // variable, which is checked after the loop.
                 Cancel = VARIANT_TRUE;
             };
         },
         L"before self http://shop.example/ 64 main vt0 Referer: x"},
        {DISPID_NEWWINDOW2, [&](Arguments& a) { a.DispatchRef(&newWindow).BoolRef(&cancel); },
         [&] {
             host.OnNewWindow2 = [&](TWebBrowser&, IDispatch*& ppDisp, VARIANT_BOOL& Cancel) {
                 got = L"new window";
                 // The out-pointer receives a reference, hence the AddRef. The test releases it
                 // once the loop has run.
                 ppDisp = browser;
                 browser->AddRef();
                 Cancel = VARIANT_TRUE;
             };
         },
         L"new window"},
        navigationCase(DISPID_NAVIGATECOMPLETE2, &WebBrowserEvents::OnNavigateComplete2, L"navigated"),
        navigationCase(DISPID_DOCUMENTCOMPLETE, &WebBrowserEvents::OnDocumentComplete, L"complete"),
        {DISPID_ONQUIT, [](Arguments&) {}, [&] { host.OnQuit = [&](TWebBrowser&) { got = L"quit"; }; }, L"quit"},
        flagCase(DISPID_ONVISIBLE, &WebBrowserEvents::OnVisible, L"visible", VARIANT_TRUE),
        flagCase(DISPID_ONTOOLBAR, &WebBrowserEvents::OnToolBar, L"tool bar", VARIANT_FALSE),
        flagCase(DISPID_ONMENUBAR, &WebBrowserEvents::OnMenuBar, L"menu bar", VARIANT_TRUE),
        flagCase(DISPID_ONSTATUSBAR, &WebBrowserEvents::OnStatusBar, L"status bar", VARIANT_FALSE),
        flagCase(DISPID_ONFULLSCREEN, &WebBrowserEvents::OnFullScreen, L"full screen", VARIANT_TRUE),
        flagCase(DISPID_ONTHEATERMODE, &WebBrowserEvents::OnTheaterMode, L"theater", VARIANT_FALSE),
    };
    ComPtr<ITestBrowser> test = hosted.Test();
    // Each firing builds fresh arguments, so every call gets its own copies of the texts. result
    // starts at E_FAIL, so only a value FireEvent writes can turn it into S_OK.
    auto fire = [&](const Case& c) {
        Arguments arguments;
        c.arguments(arguments);
        DISPPARAMS params = arguments.Params();
        HRESULT result = E_FAIL;
        EXPECT_EQ(S_OK, test->FireEvent(c.id, &params, &result));
        return result;
    };
    // Every event is fired twice: first with no handler, when it must succeed and change nothing,
    // then bound, when got must match. Handlers stay bound for all later cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Without its handler the event is ignored.
        got.clear();
        EXPECT_EQ(S_OK, fire(c));
        EXPECT_EQ(L"", got);
        c.bind();
        EXPECT_EQ(S_OK, fire(c));
        EXPECT_EQ(c.expected, got);
    }
    // The in-out arguments came back with what the handlers wrote.
    EXPECT_EQ(VARIANT_TRUE, cancel);
    EXPECT_EQ(browser, newWindow);
    if (newWindow) newWindow->Release();

    // An identifier the host does not know is ignored; arguments of the wrong kind are refused.
    got.clear();
    // The status-text handler is bound by now. The empty got checked below shows that neither the
    // wrong-type nor the wrong-count firing reached it.
    Case unknown{999, [](Arguments& a) { a.Text(L"x"); }, [] {}, L""};
    EXPECT_EQ(S_OK, fire(unknown));
    Case wrongType{DISPID_STATUSTEXTCHANGE, [](Arguments& a) { a.Long(1); }, [] {}, L""};
    EXPECT_EQ(DISP_E_TYPEMISMATCH, fire(wrongType));
    // Progress declares two arguments. A single one is refused with the same type-mismatch result
    // as a wrong type.
    Case wrongCount{DISPID_PROGRESSCHANGE, [](Arguments& a) { a.Long(1); }, [] {}, L""};
    EXPECT_EQ(DISP_E_TYPEMISMATCH, fire(wrongCount));
    EXPECT_EQ(L"", got);
    // Frees the BSTRs the test allocated. The test never gave these variables away, so it still
    // owns them.
    for (VARIANT* v : {&url, &flags, &target, &postData, &headers}) ::VariantClear(v);
}
