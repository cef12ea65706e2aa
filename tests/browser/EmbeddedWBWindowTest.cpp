// The host's keyboard routing, its own message handler and its owner hook,
// driven through real window messages and the application's message loop.
#include "BrowserTestSupport.h"
#include "browser/DialogAutomation.h"
#include "support/ScratchRegistry.h"

using namespace browser;
using browsertest::HostedBrowser;
using browsertest::PumpPending;

namespace {
constexpr LPARAM kExtended = 1 << 24;
}  // namespace

// Key messages posted to the browser's window go through the application's
// loop, which offers them to the host first.
TEST(EmbeddedWBWindow, KeysAreOfferedToTheBrowserAsTheTableSays) {
    HostedBrowser hosted;
    HWND view = hosted.Record().window;
    ASSERT_NE(nullptr, view);
    struct Case {
        const char* name;
        UINT message;
        WPARAM key;
        LPARAM data;
        HRESULT browserAnswer;
        bool offered;
        bool dispatched;
    } cases[] = {
        {"Backspace", WM_KEYDOWN, VK_BACK, 1, S_OK, false, true},
        {"cursor-block Left", WM_KEYDOWN, VK_LEFT, 1 | kExtended, S_OK, false, true},
        {"cursor-block Right", WM_KEYUP, VK_RIGHT, 1 | kExtended, S_OK, false, true},
        {"keypad Left", WM_KEYDOWN, VK_LEFT, 1, S_OK, true, false},
        {"keypad Right", WM_KEYDOWN, VK_RIGHT, 1, S_FALSE, true, true},
        {"Enter handled", WM_KEYUP, VK_RETURN, 1, S_OK, true, true},
        {"F5 handled", WM_KEYDOWN, VK_F5, 1, S_OK, true, false},
        {"F5 not handled", WM_KEYUP, VK_F5, 1, S_FALSE, true, true},
        {"system key", WM_SYSKEYDOWN, VK_F5, 1, S_OK, false, true},
    };
    for (const Case& c : cases) {
        hosted.Test()->SetAcceleratorAnswer(c.browserAnswer);
        BrowserRecord before = hosted.Record();
        ::PostMessageA(view, c.message, c.key, c.data);
        PumpPending();
        BrowserRecord after = hosted.Record();
        EXPECT_EQ(c.offered, after.accelerators > before.accelerators) << c.name;
        EXPECT_EQ(c.dispatched, after.keysDispatched > before.keysDispatched) << c.name;
        if (!c.offered) continue;
        EXPECT_EQ(hosted.host->Handle(), after.lastAccelerator.hwnd) << c.name;
        EXPECT_EQ(c.message, after.lastAccelerator.message) << c.name;
        EXPECT_EQ(c.key, after.lastAccelerator.wParam) << c.name;
        EXPECT_EQ(c.data, after.lastAccelerator.lParam) << c.name;
    }
}

namespace {
// What a run of the application's loop saw of the host's SC_MINIMIZE.
struct MinimizeRun {
    static inline HWND form = nullptr;
    static inline HWND host = nullptr;
    static inline bool formIconic = false;
    static inline bool hostIconic = true;
    static void CALLBACK Step(HWND, UINT, UINT_PTR timer, DWORD) {
        ::KillTimer(nullptr, timer);
        ::SendMessageA(host, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        formIconic = ::IsIconic(form) != FALSE;
        hostIconic = ::IsIconic(host) != FALSE;
        ::DestroyWindow(form);
    }
};
}  // namespace

TEST(EmbeddedWBWindow, MinimizeMinimisesTheApplicationAndStopsThere) {
    HostedBrowser hosted;
    MinimizeRun::form = hosted.form.Handle();
    MinimizeRun::host = hosted.host->Handle();
    ::SetTimer(nullptr, 0, 10, MinimizeRun::Step);
    toolkit::Application::Instance().Run(hosted.form);
    MSG quit;
    ::PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    EXPECT_TRUE(MinimizeRun::formIconic);
    EXPECT_FALSE(MinimizeRun::hostIconic);
}

// Before the load the host's own handling is not there: the window's previous
// handling minimises the window itself.
TEST(EmbeddedWBWindow, BeforeLoadMessagesGoToThePreviousHandling) {
    testsupport::ScratchRegistry registry;
    toolkit::Form form("CardbridgeTestForm");
    TEmbeddedWB host(&form);
    form.SetClientSize(300, 200);
    host.SetBounds(0, 0, 100, 100);
    form.Handle();
    ::SendMessageA(host.Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(::IsIconic(host.Handle()));
}

TEST(EmbeddedWBWindow, CloseReachesThePreviousHandlingUnlessRefused) {
    HostedBrowser hosted;
    HWND window = hosted.host->Handle();
    int queries = 0;
    hosted.host->OnCloseQuery = [&](TEmbeddedWB& sender, bool& CanClose) {
        EXPECT_EQ(hosted.host.get(), &sender);
        EXPECT_TRUE(CanClose);
        ++queries;
        CanClose = false;
    };
    ::SendMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(1, queries);
    EXPECT_TRUE(::IsWindow(window));
    hosted.host->OnCloseQuery = nullptr;
    // The default handling of WM_CLOSE destroys the window.
    ::SendMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(::IsWindow(window));
}

TEST(EmbeddedWBWindow, ActivationCallsOnActivateAttempt) {
    HostedBrowser hosted;
    int attempts = 0;
    hosted.host->OnActivateAttempt = [&](TEmbeddedWB&) { ++attempts; };
    ::SendMessageA(hosted.host->Handle(), WM_ACTIVATE, WA_INACTIVE, 0);
    ::SendMessageA(hosted.host->Handle(), WM_ACTIVATE, WA_CLICKACTIVE, 0);
    EXPECT_EQ(0, attempts);
    ::SendMessageA(hosted.host->Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(1, attempts);
}

namespace {
// A host loaded while its owner's window exists, so that the owner hook is in place.
struct HookedHost {
    HookedHost() : form("CardbridgeTestForm") {
        host = std::make_unique<TEmbeddedWB>(&form);
        form.SetClientSize(300, 200);
        form.Handle();
        host->Loaded();
    }
    testsupport::ScratchRegistry registry;
    toolkit::Form form;
    std::unique_ptr<TEmbeddedWB> host;
};

toolkit::UniqueWindow MakeWindow(const char* className, const char* caption) {
    return toolkit::UniqueWindow(
        ::CreateWindowExA(0, className, caption, WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr));
}

std::string CaptionOf(HWND window) {
    char text[256] = {};
    ::GetWindowTextA(window, text, sizeof text);
    return text;
}
}  // namespace

TEST(EmbeddedWBWindow, OwnerHookReportsWindowsTakingTheActivation) {
    HookedHost hooked;
    std::vector<HWND> shown;
    hooked.host->OnShowDialog = [&](TEmbeddedWB&, HWND window) { shown.push_back(window); };
    toolkit::UniqueWindow dialog = MakeWindow("#32770", "Microsoft Internet Explorer");
    toolkit::UniqueWindow other = MakeWindow("Static", "Microsoft Internet Explorer");
    HWND form = hooked.form.Handle();
    ::SendMessageA(form, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(dialog.get()));
    ::SendMessageA(form, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(other.get()));
    ::SendMessageA(form, WM_ACTIVATE, WA_INACTIVE, 0);
    ::SendMessageA(form, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(dialog.get()));
    EXPECT_EQ((std::vector<HWND>{dialog.get(), other.get()}), shown);
    // Without caption replacement nothing is changed.
    EXPECT_EQ("Microsoft Internet Explorer", CaptionOf(dialog.get()));
    // The owner is still known as ours while it is hooked.
    EXPECT_EQ(&hooked.form, toolkit::Control::FromHandle(form));

    hooked.host.reset();
    ::SendMessageA(form, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(dialog.get()));
    EXPECT_EQ(2u, shown.size());
}

TEST(EmbeddedWBWindow, CaptionReplacementChangesStandardDialogsOnly) {
    HookedHost hooked;
    hooked.host->ReplaceCaption = true;
    std::string title = toolkit::Application::Instance().Title();
    toolkit::Application::Instance().SetTitle("Cardbridge");
    toolkit::UniqueWindow dialog = MakeWindow("#32770", "Microsoft Internet Explorer - Microsoft Page Setup");
    toolkit::UniqueWindow other = MakeWindow("Static", "Microsoft Internet Explorer");
    ::SendMessageA(hooked.form.Handle(), WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(dialog.get()));
    ::SendMessageA(hooked.form.Handle(), WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(other.get()));
    toolkit::Application::Instance().SetTitle(title);
    EXPECT_EQ("Cardbridge - Microsoft Page Setup", CaptionOf(dialog.get()));
    EXPECT_EQ("Microsoft Internet Explorer", CaptionOf(other.get()));
}

TEST(EmbeddedWBWindow, ReplacedCaptionChangesTheFirstOccurrences) {
    struct Case {
        const char* caption;
        const char* replaced;
    } cases[] = {
        {"Microsoft Internet Explorer", "Cardbridge"},
        {"Page Setup", "Page Setup"},
        {"Internet Explorer Script Error - Internet Explorer", "Cardbridge Script Error - Internet Explorer"},
        {"Microsoft Microsoft ", "Microsoft "},
    };
    for (const Case& c : cases) EXPECT_EQ(c.replaced, ReplacedCaption(c.caption, "Cardbridge")) << c.caption;
}
