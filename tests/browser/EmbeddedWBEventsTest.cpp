// Navigation through the host and the browser's events coming back to it.
#include "BrowserTestSupport.h"
#include "toolkit/Error.h"

using namespace browser;
using browsertest::HostedBrowser;
using browsertest::PumpPending;
using browsertest::PumpUntil;
using Microsoft::WRL::ComPtr;

namespace {
std::wstring UrlOf(const VARIANT& url) {
    return url.vt == VT_BSTR && url.bstrVal ? url.bstrVal : L"";
}

// The browser object behind an event's pDisp, as the converter compares it.
IWebBrowser2* BrowserOf(IDispatch* pDisp) {
    ComPtr<IWebBrowser2> browser;
    if (pDisp) pDisp->QueryInterface(IID_PPV_ARGS(&browser));
    return browser.Get();
}

struct Completion {
    IWebBrowser2* browser;
    std::wstring url;
};
}  // namespace

TEST(EmbeddedWBEvents, NavigateGivesFourMissingArgumentsAndCompletesLater) {
    HostedBrowser hosted;
    std::vector<std::wstring> completed;
    hosted.host->OnDocumentComplete = [&](TWebBrowser&, IDispatch*, VARIANT& url) { completed.push_back(UrlOf(url)); };
    hosted.host->Navigate(L"about:blank");
    // Never from inside Navigate.
    EXPECT_TRUE(completed.empty());
    BrowserRecord record = hosted.Record();
    EXPECT_EQ(1, record.navigations);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(VT_ERROR, record.navigateArgumentTypes[i]) << i;
        EXPECT_EQ(DISP_E_PARAMNOTFOUND, record.navigateArgumentCodes[i]) << i;
    }
    ASSERT_TRUE(PumpUntil([&] { return !completed.empty(); }));
    EXPECT_EQ(std::vector<std::wstring>{L"about:blank"}, completed);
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
        if (UrlOf(url) == L"http://shop.example/login") cancel = VARIANT_TRUE;
    };
    hosted.host->Navigate(L"http://shop.example/login");
    ASSERT_TRUE(PumpUntil([&] { return asked == 1; }));
    PumpPending();
    EXPECT_TRUE(hosted.Record().lastNavigationCancelled);
    EXPECT_EQ(0, navigated);

    // A page asking for a window: refused by the handler, as the converter does.
    hosted.host->OnNewWindow2 = [](TWebBrowser&, IDispatch*&, VARIANT_BOOL& cancel) { cancel = VARIANT_TRUE; };
    hosted.host->Navigate(L"http://popup.example/");
    ASSERT_TRUE(PumpUntil([&] { return hosted.Record().newWindowRequests == 1; }));
    EXPECT_TRUE(hosted.Record().newWindowCancelled);
    EXPECT_FALSE(hosted.Record().lastNavigationCancelled);

    // Without a handler the browser's Cancel stays false.
    hosted.host->OnNewWindow2 = nullptr;
    hosted.Test()->AskForNewWindow(L"http://popup.example/advert");
    ASSERT_TRUE(PumpUntil([&] { return hosted.Record().newWindowRequests == 2; }));
    EXPECT_FALSE(hosted.Record().newWindowCancelled);
}

TEST(EmbeddedWBEvents, HandlerExceptionIsShownAndTheBrowserGoesOn) {
    HostedBrowser hosted;
    std::vector<std::wstring> completed;
    hosted.host->OnDocumentComplete = [&](TWebBrowser&, IDispatch*, VARIANT& url) {
        completed.push_back(UrlOf(url));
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
    for (LONG i = 0; i < count; ++i) {
        toolkit::UniqueBstr name, value;
        ASSERT_EQ(S_OK, page->GetField(i, name.put(), value.put()));
        fields.emplace_back(name.str(), value.str());
    }
    std::vector<std::pair<std::wstring, std::wstring>> expected = {{L"login", L"anna"}, {L"password", L""}};
    EXPECT_EQ(expected, fields);
}
