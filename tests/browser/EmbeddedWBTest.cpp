// The host's life cycle and the answers it gives through the real COM calls of
// the stand-in browser control.
#include <dde.h>
#include <olectl.h>

#include "BrowserTestSupport.h"
#include "browser/BrowserModule.h"
#include "browser/ShellDdeSettings.h"
#include "support/ScratchRegistry.h"
#include "toolkit/Error.h"

using namespace browser;
using browsertest::HostedBrowser;
using testsupport::RegistryKeyExists;
using testsupport::RegistryValue;
using testsupport::SetRegistryString;

namespace {
using browsertest::WriteShellDdeRegistration;
// kUserAgentKey without its first character, the form the registry helpers are given.
const std::string kUserAgentPath = std::string(kUserAgentKey).substr(1);

// The IUnknown and the reference count of an object that answers one interface.
template <typename Interface>
class Counted : public Interface {
public:
    // Answers only IUnknown and the one interface. On failure the out-pointer is set to null, and
    // on success it carries a new reference.
    IFACEMETHODIMP QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (iid != IID_IUnknown && iid != __uuidof(Interface)) return E_NOINTERFACE;
        *object = static_cast<Interface*>(this);
        AddRef();
        return S_OK;
    }
    // Interlocked, so the count stays correct if references are taken or dropped from several
    // threads.
    IFACEMETHODIMP_(ULONG) AddRef() override { return ::InterlockedIncrement(&references_); }
    IFACEMETHODIMP_(ULONG) Release() override {
        ULONG count = ::InterlockedDecrement(&references_);
        // The object deletes itself when the last reference goes. The destructor is protected, so
        // Release is the only way it is deleted.
        if (count == 0) delete this;
        return count;
    }

protected:
    virtual ~Counted() = default;

private:
    // A new object starts with one reference, owned by its creator. The ComPtr::Attach calls below
    // take that reference over without adding another.
    LONG references_ = 1;
};

// A browser control whose set-up fails: it is only an OLE object (no IOleControl),
// and like the real control it takes the document-host handler from its site and,
// like a careless one, keeps it when the site is taken back.
class FailingBrowser final : public Counted<IOleObject> {
public:
    Microsoft::WRL::ComPtr<IDocHostUIHandler> handler;

    // Only a non-null site is queried. Taking the site back with null leaves the handler in place,
    // which lets the test reach the site after the host is gone.
    IFACEMETHODIMP SetClientSite(IOleClientSite* site) override {
        if (site) site->QueryInterface(IID_PPV_ARGS(&handler));
        return S_OK;
    }
    IFACEMETHODIMP GetMiscStatus(DWORD, DWORD* status) override {
        *status = 0;
        return S_OK;
    }
    IFACEMETHODIMP Close(DWORD) override { return S_OK; }
    IFACEMETHODIMP GetClientSite(IOleClientSite**) override { return E_NOTIMPL; }
    IFACEMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return E_NOTIMPL; }
    IFACEMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    IFACEMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    IFACEMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    IFACEMETHODIMP GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
    IFACEMETHODIMP DoVerb(LONG, LPMSG, IOleClientSite*, LONG, HWND, LPCRECT) override { return E_NOTIMPL; }
    IFACEMETHODIMP EnumVerbs(IEnumOLEVERB**) override { return E_NOTIMPL; }
    IFACEMETHODIMP Update() override { return E_NOTIMPL; }
    IFACEMETHODIMP IsUpToDate() override { return E_NOTIMPL; }
    IFACEMETHODIMP GetUserClassID(CLSID*) override { return E_NOTIMPL; }
    IFACEMETHODIMP GetUserType(DWORD, LPOLESTR*) override { return E_NOTIMPL; }
    IFACEMETHODIMP SetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
    IFACEMETHODIMP GetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
    IFACEMETHODIMP Advise(IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    IFACEMETHODIMP Unadvise(DWORD) override { return E_NOTIMPL; }
    IFACEMETHODIMP EnumAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
    IFACEMETHODIMP SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }
};

// Makes FailingBrowser objects for the browser's class identifier, and keeps the last.
class FailingBrowserClass final : public Counted<IClassFactory> {
public:
    Microsoft::WRL::ComPtr<FailingBrowser> browser;

    // Aggregation is refused. Attach takes the first reference, and QueryInterface adds the
    // caller's, so the factory keeps the object even when the interface is refused.
    IFACEMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
        if (outer) return CLASS_E_NOAGGREGATION;
        browser.Attach(new FailingBrowser);
        return browser->QueryInterface(iid, object);
    }
    IFACEMETHODIMP LockServer(BOOL) override { return S_OK; }
};

// The browser's class identifier answered by a FailingBrowserClass in this process while it lives.
class FailingBrowserRegistration {
public:
    FailingBrowserRegistration() {
        factory.Attach(new FailingBrowserClass);
        // Registered for this process with multiple use, so every creation of the control while
        // the object lives goes through this factory. The destructor revokes it with the stored
        // cookie.
        EXPECT_EQ(S_OK, ::CoRegisterClassObject(CLSID_WebBrowserControl, factory.Get(), CLSCTX_INPROC_SERVER,
                                                REGCLS_MULTIPLEUSE, &cookie_));
    }
    ~FailingBrowserRegistration() { ::CoRevokeClassObject(cookie_); }
    Microsoft::WRL::ComPtr<FailingBrowserClass> factory;

private:
    DWORD cookie_ = 0;
};

}  // namespace

TEST(EmbeddedWB, AHostWhoseConstructionFailsLeavesNoHostBehindItsSite) {
    testsupport::ScratchRegistry registry;
    toolkit::Form form("CardbridgeTestForm");
    FailingBrowserRegistration registration;
    // Construction must fail with toolkit::Error and leave behind a browser that kept its site's
    // handler.
    EXPECT_THROW(TEmbeddedWB host(&form), toolkit::Error);
    FailingBrowser* browser = registration.factory->browser.Get();
    ASSERT_TRUE(browser && browser->handler);
    // The site outlived the host: it answers as a site without a host does.
    DOCHOSTUIINFO info{sizeof info};
    // The handler outlived the host that built it, and must answer E_FAIL rather than reach the
    // destroyed host.
    EXPECT_EQ(E_FAIL, browser->handler->GetHostInfo(&info));
}

namespace {
// Lets UniqueHandle own a hook: nullptr is the empty handle, and closing it unhooks.
struct HookTraits {
    using Handle = HHOOK;
    static Handle Invalid() noexcept { return nullptr; }
    static void Close(Handle h) noexcept { ::UnhookWindowsHookEx(h); }
};

// What the browser gets from the host's site when one window of this thread goes.
struct AnswerWhenDestroyed {
    // Static because a CBT hook procedure receives no user pointer through which state could be
    // passed.
    static inline HWND window = nullptr;
    static inline IDocHostUIHandler* handler = nullptr;
    static inline HRESULT answer = S_OK;
    static inline bool asked = false;

    static LRESULT CALLBACK Proc(int code, WPARAM wParam, LPARAM lParam) {
        // Asks only once, and only for the watched window. Other windows of the thread pass
        // through untouched.
        if (code == HCBT_DESTROYWND && reinterpret_cast<HWND>(wParam) == window && !asked) {
            DOCHOSTUIINFO info{sizeof info};
            answer = handler->GetHostInfo(&info);
            asked = true;
        }
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
};
}  // namespace

// The host's parts go in its destructor (the DDE listener first): by then the
// browser, which may still call its site, finds no host behind it.
TEST(EmbeddedWB, AHostBeingDestroyedIsDetachedBeforeItsPartsGo) {
    HostedBrowser hosted;
    Microsoft::WRL::ComPtr<IDocHostUIHandler> handler;
    ASSERT_EQ(S_OK, hosted.host->Site()->QueryInterface(IID_PPV_ARGS(&handler)));
    DOCHOSTUIINFO info{sizeof info};
    ASSERT_EQ(S_OK, handler->GetHostInfo(&info)) << "a living host answers";
    // The DDE listener is destroyed in the destructor, so its destruction shows what a call
    // arriving during teardown gets.
    AnswerWhenDestroyed::window = hosted.host->DdeListenerWindowHandle();
    AnswerWhenDestroyed::handler = handler.Get();
    {
        toolkit::UniqueHandle<HookTraits> hook(
            ::SetWindowsHookExW(WH_CBT, AnswerWhenDestroyed::Proc, nullptr, ::GetCurrentThreadId()));
        ASSERT_TRUE(hook);
        // The handler ComPtr keeps the site alive after the host is gone, so the hook can still
        // call it.
        hosted.host.reset();
    }
    ASSERT_TRUE(AnswerWhenDestroyed::asked);
    EXPECT_EQ(E_FAIL, AnswerWhenDestroyed::answer);
}

TEST(EmbeddedWB, UserAgentValueLivesFromLoadToDestruction) {
    testsupport::ScratchRegistry registry;
    toolkit::Form form("CardbridgeTestForm");
    auto host = std::make_unique<TEmbeddedWB>(&form);
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, kUserAgentPath));
    host->Loaded();
    // After Loaded, the default value is text holding a single NUL byte, that is, an empty string
    // with its terminator.
    EXPECT_EQ(std::make_pair(DWORD{REG_SZ}, std::string(1, '\0')),
              RegistryValue(HKEY_CURRENT_USER, kUserAgentPath, ""));
    host.reset();
    // The key survives destruction, but its default value reads back as REG_NONE.
    EXPECT_TRUE(RegistryKeyExists(HKEY_CURRENT_USER, kUserAgentPath));
    EXPECT_EQ(DWORD{REG_NONE}, RegistryValue(HKEY_CURRENT_USER, kUserAgentPath, "").first);
}

TEST(EmbeddedWB, ConstructionReadsShellDdeSettingsAndLeavesThemUnchanged) {
    HostedBrowser hosted(WriteShellDdeRegistration);
    {
        const ShellDdeSettings& settings = SharedShellDdeSettings();
        EXPECT_EQ("IExplore", settings.HtmlFileDdeApplication);
        EXPECT_EQ("WWW_OpenURL", settings.HtmlFileDdeTopic);
        EXPECT_EQ("Folders", settings.FolderDdeApplication);
        EXPECT_EQ("AppProperties", settings.FolderDdeTopic);
        EXPECT_EQ("ViewFolder", settings.ViewFolderCommand);
        EXPECT_EQ("ExploreFolder", settings.ExploreFolderCommand);
        EXPECT_EQ("FindFolder", settings.FindFolderCommand);
    }
    // The host is destroyed first, to show the registry values it read are still as written.
    hosted.host.reset();
    EXPECT_STREQ("[ViewFolder(\"%l\", %I, %S)]",
                 RegistryValue(HKEY_CLASSES_ROOT, "Folder\\shell\\open\\ddeexec", "").second.c_str());
    EXPECT_STREQ("IExplore",
                 RegistryValue(HKEY_CLASSES_ROOT, "htmlfile\\shell\\open\\ddeexec\\application", "").second.c_str());
}

TEST(EmbeddedWB, EveryHostReadsTheSharedDdeSettingsAgain) {
    HostedBrowser hosted(WriteShellDdeRegistration);
    // Changed after the first host read the settings. The shared copy keeps the old name until
    // another host is constructed.
    SetRegistryString(HKEY_CLASSES_ROOT, "Directory\\shell\\find\\ddeexec", "", "[Search(\"%l\")]");
    EXPECT_EQ("FindFolder", SharedShellDdeSettings().FindFolderCommand);
    TEmbeddedWB second(&hosted.form);
    // "[Search(\"%l\")]" is cut to "Search" when the second host reads the settings again.
    EXPECT_EQ("Search", SharedShellDdeSettings().FindFolderCommand);
}

TEST(EmbeddedWB, LoadedRecomputesTheFlagsWithoutAnnouncing) {
    testsupport::ScratchRegistry registry;
    toolkit::Form form("CardbridgeTestForm");
    TEmbeddedWB host(&form);
    Microsoft::WRL::ComPtr<ITestBrowser> test;
    ASSERT_EQ(S_OK, host.DefaultInterface().As(&test));
    BrowserRecord before{}, after{};
    test->GetRecord(&before);
    host.Loaded();
    test->GetRecord(&after);
    // Loaded must not tell the browser an ambient property changed.
    EXPECT_EQ(before.ambientChanges, after.ambientChanges);
    // 0x70 is the word of images, videos and background sounds, as the options test shows.
    EXPECT_EQ(0x00000070u, host.DownloadControlFlags());
    EXPECT_EQ(0u, host.HostInfoFlags());
}

TEST(EmbeddedWB, NonTextDdeValueEndsTheReadingSilently) {
    testsupport::ScratchRegistry registry;
    WriteShellDdeRegistration();
    // Four bytes of REG_DWORD data where a text is expected.
    testsupport::SetRegistryValue(HKEY_CLASSES_ROOT, "Folder\\shell\\open\\ddeexec\\topic", "", REG_DWORD,
                                  std::string(4, '\1'));
    ShellDdeSettings settings;
    settings.ViewFolderCommand = "before";
    ReadShellDdeSettings(settings);
    EXPECT_EQ("IExplore", settings.HtmlFileDdeApplication);
    EXPECT_EQ("Folders", settings.FolderDdeApplication);
    // The reading stops at the topic: the values read before it stay, the topic is empty, and the
    // commands read after it keep their earlier contents.
    EXPECT_EQ("", settings.FolderDdeTopic);
    EXPECT_EQ("before", settings.ViewFolderCommand);
}

TEST(EmbeddedWB, BrowserIsSetUpAndActivatedInPlace) {
    HostedBrowser hosted;
    BrowserRecord record = hosted.Record();
    EXPECT_TRUE(record.clientSiteSet);
    EXPECT_TRUE(record.initNew);
    // All ambient properties once at set-up, then the download control for
    // each of the constructor's two option sets.
    EXPECT_EQ(3, record.ambientChanges);
    EXPECT_EQ(kAmbientDownloadControl, record.lastAmbientChange);
    ASSERT_NE(nullptr, record.window);
    // The browser's window must be a child of the host's own window.
    EXPECT_EQ(hosted.host->Handle(), ::GetParent(record.window));
    // The kept reference is handed out every time.
    EXPECT_EQ(hosted.host->DefaultInterface().Get(), hosted.host->DefaultInterface().Get());
}

TEST(EmbeddedWB, AmbientDownloadControlAnswers) {
    using O = TDownloadControlOption;
    HostedBrowser hosted;
    // The constructor's own options, announced while it ran.
    BrowserRecord record = hosted.Record();
    EXPECT_EQ(0x00000070, record.ambientDownloadControl);

    TDownloadControlOptions all;
    for (int member = 0; member <= static_cast<int>(O::DLCTL_OFFLINE); ++member) all.insert(static_cast<O>(member));
    struct Case {
        TDownloadControlOptions options;
        LONG flags;
    } cases[] = {{{O::DLCTL_DLIMAGES}, 0x00000010}, {{}, 0}, {all, static_cast<LONG>(0xF007FFF0)}};
    for (const Case& c : cases) {
        LONG readsBefore = hosted.Record().ambientReads;
        hosted.host->SetDownloadOptions(c.options);
        record = hosted.Record();
        EXPECT_EQ(-5512, record.lastAmbientChange);
        // Each change is announced, and the browser reads the property back exactly once.
        EXPECT_EQ(readsBefore + 1, record.ambientReads);
        EXPECT_EQ(S_OK, record.ambientResult);
        EXPECT_EQ(VT_I4, record.ambientType);
        EXPECT_EQ(c.flags, record.ambientDownloadControl);
    }
    // The user-interface options announce the download control too.
    LONG changes = hosted.Record().ambientChanges;
    hosted.host->SetUserInterfaceOptions({TUserInterfaceOption::DIALOG});
    EXPECT_EQ(changes + 1, hosted.Record().ambientChanges);
    // Option DIALOG, member 0, gives bit 0.
    EXPECT_EQ(1u, hosted.host->HostInfoFlags());
}

TEST(EmbeddedWB, FpExceptionsLoadTheControlWords) {
    // Bit 6 of the x87 control word is reserved and reads back as the processor likes.
    auto current = [] { return BrowserModule::CurrentFpuControlWord() & ~0x40; };
    std::uint16_t before = BrowserModule::CurrentFpuControlWord();
    HostedBrowser hosted;
    // fpExceptions is already true on construction, but the control word is loaded only by the
    // setter.
    EXPECT_TRUE(hosted.host->fpExceptions());
    EXPECT_EQ(before, BrowserModule::CurrentFpuControlWord()) << "construction leaves the word alone";

    // Exception masks are the low six bits: invalid, denormal, zero divide, overflow, underflow, precision.
    hosted.host->SetfpExceptions(true);
    EXPECT_TRUE(hosted.host->fpExceptions());
    // Low six bits 0x32: denormal, underflow and precision stay masked, while invalid operation,
    // zero divide and overflow are unmasked. The 0x1300 above them is the remaining control
    // setting.
    EXPECT_EQ(0x1332, current()) << "invalid operation, division by zero and overflow raised";
    EXPECT_EQ(0x1332, BrowserModule::DefaultFpuControlWord());

    hosted.host->SetfpExceptions(false);
    EXPECT_FALSE(hosted.host->fpExceptions());
    EXPECT_EQ(0x133F, current()) << "every exception masked";
    EXPECT_EQ(0x133F, BrowserModule::DefaultFpuControlWord());
    // Puts back the word the thread had before the test.
    BrowserModule::LoadFpuControlWord(before);
}

TEST(EmbeddedWB, DdeListenerAnswersNoInitiation) {
    HostedBrowser hosted(WriteShellDdeRegistration);
    HWND listener = hosted.host->DdeListenerWindowHandle();
    ASSERT_TRUE(::IsWindow(listener));
    EXPECT_FALSE(::IsWindowVisible(listener));

    // A window of our own that counts the acknowledgements the listener sends it.
    static HWND answered = nullptr;
    answered = nullptr;
    toolkit::UniqueWindow initiator(
        ::CreateWindowExA(0, "Static", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr));
    // Replaces the window procedure. A non-null previous procedure shows the replacement took
    // effect.
    auto previous = reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(
        initiator.get(), GWLP_WNDPROC,
        reinterpret_cast<LONG_PTR>(+[](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
            if (message == WM_DDE_ACK) answered = reinterpret_cast<HWND>(wParam);
            return ::DefWindowProcA(hwnd, message, wParam, lParam);
        })));
    ASSERT_NE(nullptr, previous);
    // The application and topic match the registration written for this host. SendMessage returns
    // only after the listener has handled the message, so the atoms can be deleted straight after.
    ATOM application = ::GlobalAddAtomA("IExplore");
    ATOM topic = ::GlobalAddAtomA("WWW_OpenURL");
    ::SendMessageA(listener, WM_DDE_INITIATE, reinterpret_cast<WPARAM>(initiator.get()),
                   MAKELPARAM(application, topic));
    ::GlobalDeleteAtom(application);
    ::GlobalDeleteAtom(topic);
    // No WM_DDE_ACK came back, so the listener did not take up the conversation.
    EXPECT_EQ(nullptr, answered);
    HWND listenerWindow = listener;
    hosted.host.reset();
    // Destroying the host destroys the listener's window.
    EXPECT_FALSE(::IsWindow(listenerWindow));
}

// The site's ambient answers as the browser reads them: the download control
// first, the container's standard ones after it.
TEST(EmbeddedWB, SiteAnswersAmbientProperties) {
    HostedBrowser hosted;
    hosted.host->SetDownloadOptions({TDownloadControlOption::DLCTL_DLIMAGES});
    Microsoft::WRL::ComPtr<IDispatch> ambient;
    ASSERT_EQ(S_OK, hosted.host->Site()->QueryInterface(IID_PPV_ARGS(&ambient)));
    struct Case {
        DISPID id;
        HRESULT result;
        VARTYPE type;
    } cases[] = {
        {kAmbientDownloadControl, S_OK, VT_I4},   {DISPID_AMBIENT_USERMODE, S_OK, VT_BOOL},
        {DISPID_AMBIENT_LOCALEID, S_OK, VT_I4},   {DISPID_AMBIENT_DISPLAYNAME, S_OK, VT_BSTR},
        {12345, DISP_E_MEMBERNOTFOUND, VT_EMPTY},
    };
    for (const Case& c : cases) {
        DISPPARAMS none{};
        toolkit::UniqueVariant value;
        EXPECT_EQ(c.result, ambient->Invoke(c.id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none,
                                            value.put(), nullptr, nullptr))
            << c.id;
        EXPECT_EQ(c.type, value->vt) << c.id;
    }
    DISPPARAMS none{};
    toolkit::UniqueVariant value;
    ambient->Invoke(kAmbientDownloadControl, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, value.put(),
                    nullptr, nullptr);
    // 0x10 is the word for DLCTL_DLIMAGES alone, set at the start of this test.
    EXPECT_EQ(0x10, value->lVal);
    ambient->Invoke(DISPID_AMBIENT_USERMODE, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, value.put(),
                    nullptr, nullptr);
    EXPECT_EQ(VARIANT_TRUE, value->boolVal);
}

// The ambient font is the host's own (here its form's), in points at the
// window's resolution: a quarter of an inch is 18 points on a monitor of any
// scale, whatever the screen's own is.
TEST(EmbeddedWB, AmbientFontIsTheHostsFont) {
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        HostedBrowser hosted;
        hosted.form.ChangeDpi(dpi);
        // A quarter of an inch in the 96-DPI layout.
        hosted.form.SetFont("Tahoma", -24, true);
        Microsoft::WRL::ComPtr<IDispatch> ambient;
        ASSERT_EQ(S_OK, hosted.host->Site()->QueryInterface(IID_PPV_ARGS(&ambient)));
        DISPPARAMS none{};
        toolkit::UniqueVariant value;
        ASSERT_EQ(S_OK, ambient->Invoke(DISPID_AMBIENT_FONT, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none,
                                        value.put(), nullptr, nullptr));
        ASSERT_EQ(VT_DISPATCH, value->vt);
        Microsoft::WRL::ComPtr<IFont> font;
        ASSERT_EQ(S_OK, value->pdispVal->QueryInterface(IID_PPV_ARGS(&font)));
        toolkit::UniqueBstr name;
        font->get_Name(name.put());
        EXPECT_EQ(L"Tahoma", name.str());
        CY size{};
        font->get_Size(&size);
        // CY is fixed-point with four decimal places, so 18 points reads as 180000.
        EXPECT_EQ(180000, size.int64);
        BOOL bold = FALSE;
        font->get_Bold(&bold);
        EXPECT_TRUE(bold);
    }
}

TEST(EmbeddedWB, NoInPlaceObjectFailsTheActivation) {
    testsupport::ScratchRegistry registry;
    toolkit::Form form("CardbridgeTestForm");
    TEmbeddedWB host(&form);
    Microsoft::WRL::ComPtr<ITestBrowser> test;
    ASSERT_EQ(S_OK, host.DefaultInterface().As(&test));
    // The browser will refuse in-place activation, so creating the host's window must fail.
    test->RefuseInPlaceActivation();
    try {
        host.Handle();
        ADD_FAILURE() << "the activation did not fail";
    } catch (const toolkit::Error& error) {
        EXPECT_STREQ("OLE control activation failed", error.what());
    }
}
