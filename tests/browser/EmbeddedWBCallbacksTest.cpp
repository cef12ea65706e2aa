// The browser's calls into the host's site, made by the stand-in browser over
// COM where it makes them itself, and straight on the site's interfaces otherwise.
#include <docobj.h>
#include <mshtmhst.h>
#include <olectl.h>

#include <map>

#include "BrowserTestSupport.h"
#include "browser/ScriptError.h"
#include "toolkit/Error.h"

using namespace browser;
using browsertest::HostedBrowser;
using browsertest::PumpUntil;
using Microsoft::WRL::ComPtr;

namespace {
// {000214D0-0000-0000-C000-000000000046}
constexpr GUID kExplorerGroup = {0x000214D0, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
// {F38BC242-B950-11D1-8918-00C04FC2C836}
constexpr GUID kDocHostCommandGroup = {0xF38BC242, 0xB950, 0x11D1, {0x89, 0x18, 0x00, 0xC0, 0x4F, 0xC2, 0xC8, 0x36}};
constexpr HRESULT kUnknownGroup = static_cast<HRESULT>(0x80040104);
constexpr HRESULT kNotSupported = static_cast<HRESULT>(0x80040100);

// The HRESULT of get_LocationURL is not checked; callers only compare the text against an expected
// address while pumping messages.
std::wstring LocationOf(TEmbeddedWB& host) {
    toolkit::UniqueBstr url;
    host.DefaultInterface()->get_LocationURL(url.put());
    return url.str();
}

// Loads address and waits until the browser shows it (it asks for the host info on the way).
BrowserRecord LoadAndRecord(HostedBrowser& hosted, const std::wstring& address) {
    // PumpUntil keeps pumping until the location matches, which gives the browser time to ask for
    // the host info. The record is taken afterwards, and a timeout only fails the EXPECT, so a
    // record is still returned.
    hosted.host->Navigate(address);
    EXPECT_TRUE(PumpUntil([&] { return LocationOf(*hosted.host) == address; }));
    return hosted.Record();
}

// Holds what ExecThroughBrowser saw: the HRESULT the host gave the browser, and the output
// variant's type with its value read from the member that type uses.
struct ExecResult {
    HRESULT result;
    VARTYPE type;
    LONG value;  // lVal, or boolVal for VT_BOOL
};

// Exec through the browser with an output variant that starts as VT_I4 1234.
ExecResult ExecThroughBrowser(HostedBrowser& hosted, const GUID* group, DWORD command) {
    // The output starts as VT_I4 1234 so a test can tell whether the host touched it. A host that
    // leaves it alone still shows VT_I4 and 1234 afterwards.
    toolkit::UniqueVariant output;
    output->vt = VT_I4;
    output->lVal = 1234;
    // E_UNEXPECTED is overwritten by ExecCommand. The outer EXPECT checks the COM call itself,
    // while result carries the host's own answer.
    HRESULT result = E_UNEXPECTED;
    EXPECT_EQ(S_OK, hosted.Test()->ExecCommand(group, command, output.get(), &result));
    // A VT_BOOL output is read through boolVal, so VARIANT_TRUE arrives in value as -1.
    return {result, output->vt, output->vt == VT_BOOL ? output->boolVal : output->lVal};
}
}  // namespace

// Each case loads its own address, so the wait in LoadAndRecord ends on this case's load and not
// on the previous one's.
TEST(EmbeddedWBCallbacks, GetHostInfoFillsSizeFlagsAndDoubleClickOnly) {
    using O = TUserInterfaceOption;
    HostedBrowser hosted;
    TUserInterfaceOptions all;
    // Walks every option from zero up to IME_ENABLE_RECONVERSION, which relies on the enum running
    // contiguously from zero with that as its last member.
    for (int member = 0; member <= static_cast<int>(O::IME_ENABLE_RECONVERSION); ++member)
        all.insert(static_cast<O>(member));
    struct Case {
        TUserInterfaceOptions options;
        DWORD flags;
        const wchar_t* address;
    } cases[] = {{{}, 0, L"about:none"}, {all, 0x00037FFF, L"about:all"}, {{O::DIALOG}, 1, L"about:dialog"}};
    for (const Case& c : cases) {
        hosted.host->SetUserInterfaceOptions(c.options);
        BrowserRecord record = LoadAndRecord(hosted, c.address);
        ASSERT_TRUE(record.hostInfoOffered);
        EXPECT_EQ(S_OK, record.hostInfoResult);
        // cbSize is 20 whatever the options are.
        EXPECT_EQ(20u, record.hostInfo.cbSize);
        EXPECT_EQ(c.flags, record.hostInfo.dwFlags);
        // The double-click member stays at the default in every case.
        EXPECT_EQ(DWORD{DOCHOSTUIDBLCLK_DEFAULT}, record.hostInfo.dwDoubleClick);
        // The host leaves the record's string members exactly as the browser passed them in.
        EXPECT_TRUE(record.hostInfoStringsUntouched);
    }
}

TEST(EmbeddedWBCallbacks, GetHostInfoHookSeesTheFilledRecordAndAnswers) {
    HostedBrowser hosted;
    DWORD seenSize = 0;
    // The hook runs after the host has filled the record, so it sees cbSize 20. It may add bits,
    // and its return value becomes the HRESULT the browser receives.
    hosted.host->OnGetHostInfo = [&](DOCHOSTUIINFO& info) {
        seenSize = info.cbSize;
        // With default options the host's own flags are 0, so the browser ends with exactly this
        // bit.
        info.dwFlags |= 0x00040000;
        return S_FALSE;
    };
    BrowserRecord record = LoadAndRecord(hosted, L"about:hooked");
    EXPECT_EQ(20u, seenSize);
    EXPECT_EQ(S_FALSE, record.hostInfoResult);
    EXPECT_EQ(0x00040000u, record.hostInfo.dwFlags);
}

TEST(EmbeddedWBCallbacks, ExecWithoutHooksSupportsNothingAndLeavesTheOutput) {
    HostedBrowser hosted;
    // A group the host does not know, showing that any non-null group gets kNotSupported; only a
    // null group gets kUnknownGroup.
    const GUID other = {0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
    struct Case {
        const GUID* group;
        DWORD command;
        HRESULT result;
    } cases[] = {
        {nullptr, 40, kUnknownGroup},
        {&kExplorerGroup, 37, kNotSupported},
        {&kDocHostCommandGroup, 2300, kNotSupported},
        {&kDocHostCommandGroup, 40, kNotSupported},
        {&other, 1, kNotSupported},
    };
    // Without hooks the host never writes the output, so VT_I4 1234 survives every call. The
    // command number is streamed so that a failing case can be told apart.
    for (const Case& c : cases) {
        ExecResult exec = ExecThroughBrowser(hosted, c.group, c.command);
        EXPECT_EQ(c.result, exec.result) << c.command;
        EXPECT_EQ(VT_I4, exec.type) << c.command;
        EXPECT_EQ(1234, exec.value) << c.command;
    }
    // The browser's own script-error report.
    ASSERT_EQ(S_OK, hosted.Test()->ReportScriptError());
    // The browser's own report uses an empty output. Without an OnScriptError hook the host
    // declines it with kNotSupported and the output stays VT_EMPTY.
    BrowserRecord record = hosted.Record();
    EXPECT_TRUE(record.commandTargetOffered);
    EXPECT_EQ(kNotSupported, record.execResult);
    EXPECT_EQ(VT_EMPTY, record.execOutputType);
}

TEST(EmbeddedWBCallbacks, ExecCallsTheUnloadAndRefreshHooks) {
    HostedBrowser hosted;
    int unloads = 0;
    std::vector<DWORD> refreshes;
    bool cancel = false;
    hosted.host->OnUnload = [&](TEmbeddedWB& sender) {
        EXPECT_EQ(hosted.host.get(), &sender);
        ++unloads;
    };
    // The hook always receives Cancel as false and copies cancel into it. This lets the same hook
    // first let commands through and later claim them.
    hosted.host->OnRefresh = [&](TEmbeddedWB&, DWORD command, bool& Cancel) {
        EXPECT_FALSE(Cancel);
        refreshes.push_back(command);
        Cancel = cancel;
    };
    // Command 37 of the explorer group raises OnUnload, and the host still answers kNotSupported.
    EXPECT_EQ(kNotSupported, ExecThroughBrowser(hosted, &kExplorerGroup, 37).result);
    EXPECT_EQ(1, unloads);
    // Command 2300 reaches OnRefresh. With Cancel left false, the host still answers
    // kNotSupported.
    EXPECT_EQ(kNotSupported, ExecThroughBrowser(hosted, &kDocHostCommandGroup, 2300).result);
    cancel = true;
    // Once the hook sets Cancel, 6041 and 6042 are answered S_OK, so a cancelled refresh is
    // reported to the browser as handled.
    EXPECT_EQ(S_OK, ExecThroughBrowser(hosted, &kDocHostCommandGroup, 6041).result);
    EXPECT_EQ(S_OK, ExecThroughBrowser(hosted, &kDocHostCommandGroup, 6042).result);
    // 2301 never reaches the hook, as the final list of three commands shows, so it falls through
    // to kNotSupported.
    EXPECT_EQ(kNotSupported, ExecThroughBrowser(hosted, &kDocHostCommandGroup, 2301).result);
    EXPECT_EQ((std::vector<DWORD>{2300, 6041, 6042}), refreshes);
}

// Without a document, or when the document's window has no event object (the
// plain report of the stand-in), the report goes on without the handler.
TEST(EmbeddedWBCallbacks, ScriptErrorWithoutDocumentContinuesTheScript) {
    HostedBrowser hosted;
    int calls = 0;
    hosted.host->OnScriptError = [&](TEmbeddedWB&, const std::string&, const std::string&, const std::string&,
                                     const std::string&, const std::string&, bool&, bool&) { ++calls; };
    // There is no document before the first load.
    ASSERT_EQ(nullptr, hosted.host->Document().Get());
    // With an OnScriptError hook set, command 40 of this group gets S_OK with VARIANT_TRUE in a
    // VT_BOOL output, even though no document exists. Compare the kNotSupported answer when no
    // hook is set.
    ExecResult exec = ExecThroughBrowser(hosted, &kDocHostCommandGroup, 40);
    EXPECT_EQ(S_OK, exec.result);
    EXPECT_EQ(VT_BOOL, exec.type);
    EXPECT_EQ(VARIANT_TRUE, exec.value);
    // After a load a document exists, but the plain report has no event object, so the answer is
    // the same as before.
    LoadAndRecord(hosted, L"about:page");
    ASSERT_EQ(S_OK, hosted.Test()->ReportScriptError());
    BrowserRecord record = hosted.Record();
    EXPECT_EQ(S_OK, record.execResult);
    EXPECT_EQ(VT_BOOL, record.execOutputType);
    EXPECT_EQ(VARIANT_TRUE, record.execOutputBool);
    EXPECT_EQ(0, calls);
}

// A script error on a loaded page: the host reads the window's event object,
// hands its values to the handler in the handler's order, and answers the
// browser as the handler says: ContinueScript in the output, Showdialog false
// keeping the browser's own error dialog away.
TEST(EmbeddedWBCallbacks, ScriptErrorReadsTheEventAndAnswersAsTheHandlerSays) {
    HostedBrowser hosted;
    // The page address reappears as the last field the handler receives.
    LoadAndRecord(hosted, L"http://shop.example/login");
    std::string got;
    // The hook checks that both flags arrive as true on every call. This proves the host resets
    // them and no case's choice leaks into the next.
    bool continueScript = true, showDialog = true;
    hosted.host->OnScriptError = [&](TEmbeddedWB& sender, const std::string& line, const std::string& character,
                                     const std::string& code, const std::string& message, const std::string& url,
                                     bool& ContinueScript, bool& Showdialog) {
        EXPECT_EQ(hosted.host.get(), &sender);
        EXPECT_TRUE(ContinueScript);
        EXPECT_TRUE(Showdialog);
        // Joins the five strings in parameter order, so a single comparison checks both the values
        // and their order.
        got = line + "|" + character + "|" + code + "|" + message + "|" + url;
        ContinueScript = continueScript;
        Showdialog = showDialog;
    };
    // Showdialog alone picks the HRESULT: true gives kNotSupported and false gives S_OK.
    // ContinueScript alone picks the boolean written to the output.
    struct Case {
        bool continueScript, showDialog;
        HRESULT result;
        VARIANT_BOOL output;
    } cases[] = {
        {true, true, kNotSupported, VARIANT_TRUE},
        {false, true, kNotSupported, VARIANT_FALSE},
        {true, false, S_OK, VARIANT_TRUE},
        {false, false, S_OK, VARIANT_FALSE},
    };
    for (const Case& c : cases) {
        // Failures are tagged with the case as two digits, for example "10" for continue true and
        // show false.
        SCOPED_TRACE(std::to_string(c.continueScript) + std::to_string(c.showDialog));
        continueScript = c.continueScript;
        showDialog = c.showDialog;
        got.clear();
        // The line, character and code numbers reach the handler as decimal strings, for example
        // 12 as "12".
        ASSERT_EQ(S_OK, hosted.Test()->ReportScriptErrorEvent(12, 7, -2146823279, L"'x' is undefined"));
        EXPECT_EQ("12|7|-2146823279|'x' is undefined|http://shop.example/login", got);
        BrowserRecord record = hosted.Record();
        EXPECT_EQ(c.result, record.execResult);
        EXPECT_EQ(VT_BOOL, record.execOutputType);
        EXPECT_EQ(c.output, record.execOutputBool);
    }
}

namespace {
// An event object that knows some properties by name and records the locale it is asked in.
class FakeEvent final : public IDispatch {
public:
    explicit FakeEvent(std::map<std::wstring, int> numbers) : numbers_(std::move(numbers)) {}
    IFACEMETHODIMP QueryInterface(REFIID iid, void** object) override {
        // Only IUnknown and IDispatch are offered; any other request nulls the pointer before
        // failing.
        if (iid != IID_IUnknown && iid != IID_IDispatch) return *object = nullptr, E_NOINTERFACE;
        *object = static_cast<IDispatch*>(this);
        return S_OK;
    }
    // The counts are fixed and Release never destroys the object, because it lives on the test's
    // stack.
    IFACEMETHODIMP_(ULONG) AddRef() override { return 2; }
    IFACEMETHODIMP_(ULONG) Release() override { return 1; }
    IFACEMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    IFACEMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    IFACEMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override {
        // Every lookup records its locale, including lookups of unknown names.
        locales.push_back(locale);
        EXPECT_EQ(1u, count);
        auto found = order_.find(names[0]);
        // A known name gets the next index on its first lookup, starting at 0. An unknown name is
        // never added and fails with DISP_E_UNKNOWNNAME, without being recorded in asked.
        if (found == order_.end() && numbers_.count(names[0])) found = order_.emplace(names[0], order_.size()).first;
        if (found == order_.end()) return DISP_E_UNKNOWNNAME;
        *ids = static_cast<DISPID>(found->second);
        // Every successful lookup is appended, repeats included.
        asked.push_back(names[0]);
        return S_OK;
    }
    IFACEMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result, EXCEPINFO*,
                          UINT*) override {
        // Only property gets are expected. The DISPID is mapped back to its name by scanning
        // order_, and the stored number is answered as VT_I4.
        EXPECT_EQ(DISPATCH_PROPERTYGET, flags);
        for (const auto& [name, index] : order_) {
            if (static_cast<DISPID>(index) != id) continue;
            result->vt = VT_I4;
            result->lVal = numbers_[name];
            return S_OK;
        }
        // IDs that were never handed out fail here.
        return DISP_E_MEMBERNOTFOUND;
    }
    std::vector<LCID> locales;
    std::vector<std::wstring> asked;

private:
    std::map<std::wstring, int> numbers_;
    // Maps each name to its DISPID; it is filled on a name's first successful lookup.
    std::map<std::wstring, size_t> order_;
};
}  // namespace

TEST(EmbeddedWBCallbacks, ScriptErrorPropertiesAreReadByNameInOrder) {
    // errorMessage and errorUrl hold numbers here. ReadScriptError still returns them as decimal
    // text, so every field is read as a VT_I4 value and rendered as a number.
    FakeEvent event(
        {{L"errorCharacter", 7}, {L"errorCode", 0}, {L"errorMessage", 42}, {L"errorUrl", 5}, {L"errorline", 12}});
    ScriptErrorFields fields = ReadScriptError(&event);
    EXPECT_EQ("12", fields.ErrorLine);
    EXPECT_EQ("7", fields.ErrorCharacter);
    EXPECT_EQ("0", fields.ErrorCode);
    EXPECT_EQ("42", fields.ErrorMessage);
    EXPECT_EQ("5", fields.ErrorUrl);
    // ReadScriptError asks in exactly this order, one lookup per field, and spells errorline in
    // lower case.
    EXPECT_EQ((std::vector<std::wstring>{L"errorCharacter", L"errorCode", L"errorMessage", L"errorUrl", L"errorline"}),
              event.asked);
    // Every lookup passes locale 0x0800.
    for (LCID locale : event.locales) EXPECT_EQ(0x0800u, locale);

    // lacking knows only the first two names, so the errorMessage lookup fails. ReadScriptError
    // then throws toolkit::Error naming that property, and no fields come back.
    FakeEvent lacking({{L"errorCharacter", 1}, {L"errorCode", 2}});
    try {
        ReadScriptError(&lacking);
        ADD_FAILURE() << "an unknown name was read";
    } catch (const toolkit::Error& error) {
        EXPECT_STREQ("'errorMessage' not supported.", error.what());
    }
}

// The host's interfaces are the site's: one identity, one reference count, and
// the answers of a host without hooks.
TEST(EmbeddedWBCallbacks, SiteInterfacesAnswerWithoutHooks) {
    HostedBrowser hosted;
    // Every interface below is queried from this one site object.
    IUnknown* site = hosted.host->Site();
    ComPtr<IDocHostUIHandler> handler;
    ComPtr<IDocHostUIHandler2> handler2;
    ComPtr<IDocHostShowUI> showUI;
    ComPtr<IServiceProvider> services;
    ComPtr<IOleCommandTarget> target;
    ComPtr<IDispatch> ambient;
    ComPtr<IOleClientSite> clientSite;
    ASSERT_EQ(S_OK, site->QueryInterface(IID_PPV_ARGS(&handler)));
    ASSERT_EQ(S_OK, site->QueryInterface(IID_PPV_ARGS(&handler2)));
    ASSERT_EQ(S_OK, site->QueryInterface(IID_PPV_ARGS(&showUI)));
    ASSERT_EQ(S_OK, site->QueryInterface(IID_PPV_ARGS(&services)));
    ASSERT_EQ(S_OK, site->QueryInterface(IID_PPV_ARGS(&target)));
    ASSERT_EQ(S_OK, site->QueryInterface(IID_PPV_ARGS(&ambient)));
    // IOleClientSite is reached through showUI rather than through site, which checks that
    // QueryInterface works from any of the site's interfaces.
    ASSERT_EQ(S_OK, showUI.As(&clientSite));
    // IDocHostUIHandler2 derives from IDocHostUIHandler, so both queries must yield the same
    // pointer.
    EXPECT_EQ(static_cast<IDocHostUIHandler*>(handler2.Get()), handler.Get());
    ComPtr<IUnknown> identity;
    // Asking the handler for IUnknown must give back the site pointer itself, which is COM's
    // identity rule.
    ASSERT_EQ(S_OK, handler.As(&identity));
    EXPECT_EQ(site, identity.Get());
    // AddRef through the handler returns one more than the site's AddRef did, so both share one
    // counter. Both references are then given back, so the count ends where it began.
    ULONG count = site->AddRef();
    EXPECT_EQ(count + 1, handler->AddRef());
    handler->Release();
    site->Release();

    POINT point{};
    // Without hooks each of these handler calls answers S_FALSE.
    EXPECT_EQ(S_FALSE, handler->ShowContextMenu(0, &point, nullptr, nullptr));
    EXPECT_EQ(S_FALSE, handler->ShowUI(0, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(S_FALSE, handler->HideUI());
    EXPECT_EQ(S_FALSE, handler->UpdateUI());
    EXPECT_EQ(S_FALSE, handler->EnableModeless(TRUE));
    EXPECT_EQ(S_FALSE, handler->OnDocWindowActivate(TRUE));
    EXPECT_EQ(S_FALSE, handler->OnFrameWindowActivate(TRUE));
    EXPECT_EQ(S_FALSE, handler->ResizeBorder(nullptr, nullptr, TRUE));
    MSG message{};
    EXPECT_EQ(S_FALSE, handler->TranslateAccelerator(&message, nullptr, 0));
    wchar_t keyText[] = L"key";
    LPOLESTR key = keyText;
    // Both key-path calls leave the caller's pointer as it was: GetOptionKeyPath answers S_FALSE
    // and GetOverrideKeyPath answers S_OK.
    EXPECT_EQ(S_FALSE, handler->GetOptionKeyPath(&key, 0));
    EXPECT_EQ(keyText, key);
    EXPECT_EQ(S_OK, handler2->GetOverrideKeyPath(&key, 0));
    EXPECT_EQ(keyText, key);
    // marker is a non-null address that is never dereferenced. Out parameters start at it so the
    // test can see whether the host cleared them.
    auto* marker = reinterpret_cast<IDropTarget*>(&message);
    IDropTarget* dropTarget = marker;
    // GetDropTarget clears the pointer and answers S_OK. GetExternal and FilterDataObject also
    // clear it, but answer S_FALSE.
    EXPECT_EQ(S_OK, handler->GetDropTarget(nullptr, &dropTarget));
    EXPECT_EQ(nullptr, dropTarget);
    IDispatch* external = reinterpret_cast<IDispatch*>(marker);
    EXPECT_EQ(S_FALSE, handler->GetExternal(&external));
    EXPECT_EQ(nullptr, external);
    LPWSTR translated = nullptr;
    EXPECT_EQ(S_FALSE, handler->TranslateUrl(0, keyText, &translated));
    IDataObject* filtered = reinterpret_cast<IDataObject*>(marker);
    EXPECT_EQ(S_FALSE, handler->FilterDataObject(nullptr, &filtered));
    EXPECT_EQ(nullptr, filtered);
    LRESULT shown = 0;
    EXPECT_EQ(S_FALSE, showUI->ShowMessage(nullptr, keyText, keyText, MB_OK, nullptr, 0, &shown));
    EXPECT_EQ(S_FALSE, showUI->ShowHelp(nullptr, nullptr, 0, 0, point, nullptr));
    void* service = marker;
    // Without a hook, QueryService declines with E_NOINTERFACE.
    EXPECT_EQ(E_NOINTERFACE, services->QueryService(IID_IUnknown, IID_IUnknown, &service));
    // cmdf starts as 0xABCD. QueryStatus answers S_OK and leaves it untouched.
    OLECMD commands[1] = {{1, 0xABCD}};
    EXPECT_EQ(S_OK, target->QueryStatus(nullptr, 1, commands, nullptr));
    EXPECT_EQ(0xABCDu, commands[0].cmdf);
    // The count starts at 5 to show that GetTypeInfoCount writes 0 even while answering E_NOTIMPL.
    UINT typeInfoCount = 5;
    EXPECT_EQ(E_NOTIMPL, ambient->GetTypeInfoCount(&typeInfoCount));
    EXPECT_EQ(0u, typeInfoCount);
    LPOLESTR names[] = {keyText};
    DISPID id = 0;
    EXPECT_EQ(E_NOTIMPL, ambient->GetIDsOfNames(IID_NULL, names, 1, 0, &id));
}

// A hook answers instead of the host, except for the download control, which
// the host answers before any hook.
TEST(EmbeddedWBCallbacks, HooksAnswerInsteadOfTheHost) {
    HostedBrowser hosted;
    std::vector<DISPID> invoked;
    // Answers every ambient property it is given with VT_I4 77 and logs the DISPID.
    hosted.host->OnInvoke = [&](DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* result, EXCEPINFO*, UINT*) {
        invoked.push_back(id);
        result->vt = VT_I4;
        result->lVal = 77;
        return S_OK;
    };
    // These hooks take the place of the S_FALSE and E_NOINTERFACE answers that the site gives
    // without hooks.
    hosted.host->OnShowContextMenu = [](DWORD, POINT*, IUnknown*, IDispatch*) { return S_OK; };
    hosted.host->OnQueryService = [](REFGUID, REFIID, void** object) {
        *object = nullptr;
        return E_FAIL;
    };
    ComPtr<IDispatch> ambient;
    ComPtr<IDocHostUIHandler> handler;
    ComPtr<IServiceProvider> services;
    ASSERT_EQ(S_OK, hosted.host->Site()->QueryInterface(IID_PPV_ARGS(&ambient)));
    ASSERT_EQ(S_OK, hosted.host->Site()->QueryInterface(IID_PPV_ARGS(&handler)));
    ASSERT_EQ(S_OK, hosted.host->Site()->QueryInterface(IID_PPV_ARGS(&services)));
    DISPPARAMS none{};
    toolkit::UniqueVariant value;
    EXPECT_EQ(S_OK, ambient->Invoke(DISPID_AMBIENT_USERMODE, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, value.put(),
                                    nullptr, nullptr));
    EXPECT_EQ(77, value->lVal);
    // Once download options are set, the host answers the download-control property itself.
    // DLCTL_DLIMAGES alone gives 0x10, and the hook is not called.
    hosted.host->SetDownloadOptions({TDownloadControlOption::DLCTL_DLIMAGES});
    EXPECT_EQ(S_OK, ambient->Invoke(kAmbientDownloadControl, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, value.put(),
                                    nullptr, nullptr));
    EXPECT_EQ(0x10, value->lVal);
    // Only the user-mode property ever reached OnInvoke.
    EXPECT_EQ(std::vector<DISPID>{DISPID_AMBIENT_USERMODE}, invoked);
    EXPECT_EQ(0x10, hosted.Record().ambientDownloadControl);
    POINT point{};
    EXPECT_EQ(S_OK, handler->ShowContextMenu(0, &point, nullptr, nullptr));
    void* service = nullptr;
    EXPECT_EQ(E_FAIL, services->QueryService(IID_IUnknown, IID_IUnknown, &service));
}
