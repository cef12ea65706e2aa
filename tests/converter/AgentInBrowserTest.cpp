#include <gtest/gtest.h>
#include <ocidl.h>

#include "converter/BHOControllerUnit.h"
#include "converter/FFAgentIntfUnit.h"
#include "support/BrowserWindow.h"
#include "support/ScratchRegistry.h"
#include "support/World.h"
#include "toolkit/Text.h"

using Microsoft::WRL::ComPtr;

namespace {

constexpr wchar_t kAgentProperty[] = L"{5838DE46-7072-4FCA-9A5C-C09D44D231FE}";

// Helper objects registered in a scratch registry, loaded into a real browser.
class AgentInBrowser : public ::testing::Test {
protected:
    void RegisterHelpers() {
        for (const char* clsid : {testsupport::kQuietHelperClsid, testsupport::kAgentClsid})
            testsupport::SetRegistryString(HKEY_LOCAL_MACHINE,
                                           std::string(testsupport::kHelperObjectsKey) + "\\" + clsid, "", "");
        loader_.LoadHelperObjects(window_.Browser());
    }
    ComPtr<IUnknown> LoadedAgent() {
        for (size_t i = 0; i < loader_.LoadedClsids().size(); ++i)
            if (loader_.LoadedClsids()[i] == testsupport::kAgentClsid) return loader_.LoadedInstances()[i];
        return nullptr;
    }
    void PutProperty(const wchar_t* name, const VARIANT& value) {
        toolkit::UniqueBstr property(name);
        ASSERT_HRESULT_SUCCEEDED(window_.Browser()->PutProperty(property.get(), value));
    }
    std::wstring LocationUrl() {
        toolkit::UniqueBstr url;
        EXPECT_HRESULT_SUCCEEDED(window_.Browser()->get_LocationURL(url.put()));
        return url.str();
    }

    testsupport::ScratchRegistry scratch_;
    testsupport::BrowserWindow window_;
    TBHOController loader_;
};

bool SameObject(IUnknown* one, IUnknown* other) {
    ComPtr<IUnknown> a, b;
    one->QueryInterface(IID_PPV_ARGS(&a));
    other->QueryInterface(IID_PPV_ARGS(&b));
    return a == b;
}

TEST_F(AgentInBrowser, FoundOnceLoadedAndNotBefore) {
    EXPECT_FALSE(GetFormFillerAgent(window_.Browser()));
    RegisterHelpers();
    auto agent = GetFormFillerAgent(window_.Browser());
    ASSERT_TRUE(agent);
    ASSERT_TRUE(LoadedAgent());
    EXPECT_TRUE(SameObject(agent.Get(), LoadedAgent().Get()));
}

TEST_F(AgentInBrowser, PropertyValuesThatAreNoAgentGiveNull) {
    CLSID quietClsid;
    ASSERT_HRESULT_SUCCEEDED(::CLSIDFromString(toolkit::WideText(testsupport::kQuietHelperClsid).c_str(), &quietClsid));
    ComPtr<IUnknown> quiet;
    ASSERT_HRESULT_SUCCEEDED(::CoCreateInstance(quietClsid, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&quiet)));

    toolkit::UniqueVariant text, null, unknown, empty;
    text->vt = VT_BSTR;
    text->bstrVal = ::SysAllocString(L"agent");
    null->vt = VT_NULL;
    unknown->vt = VT_UNKNOWN;
    unknown->punkVal = quiet.Get();
    quiet->AddRef();
    for (const VARIANT* value : {text.get(), null.get(), unknown.get(), empty.get()}) {
        PutProperty(kAgentProperty, *value);
        EXPECT_FALSE(GetFormFillerAgent(window_.Browser())) << "type " << value->vt;
    }
}

TEST_F(AgentInBrowser, SavesThePageOfItsBrowserAsACard) {
    RegisterHelpers();
    auto agent = GetFormFillerAgent(window_.Browser());
    ASSERT_TRUE(agent);
    window_.Load(L"http://shop.example.com/login");
    toolkit::UniqueVariant fields;
    fields->vt = VT_BSTR;
    fields->bstrVal = ::SysAllocString(L"user=bob\npassword=secret");
    PutProperty(world::kFieldsProperty, *fields.get());
    const std::string card = std::string(testsupport::kCardsFolder) + "\\Shop.RoboForm.txt";

    struct Case {
        const char* failSave;
        VARIANT_BOOL saved;
    };
    for (const Case& c : {Case{"", VARIANT_TRUE}, Case{"Shop.RoboForm", VARIANT_FALSE}, Case{"*", VARIANT_FALSE},
                          Case{"Other.RoboForm", VARIANT_TRUE}}) {
        testsupport::SetRegistryString(HKEY_CURRENT_USER, testsupport::WorldKey("Agent"), "FailSave", c.failSave);
        ::DeleteFileA(card.c_str());
        toolkit::UniqueBstr name(L"Shop.RoboForm");
        BSTR text = name.get();
        EXPECT_EQ(c.saved, agent->SaveFormCard(&text)) << c.failSave;
        std::string expected =
            c.saved ? "Shop.RoboForm\r\n" + toolkit::NarrowText(LocationUrl()) + "\r\nuser=bob\r\npassword=secret\r\n"
                    : "";
        EXPECT_EQ(expected, testsupport::ReadFileText(card)) << c.failSave;
    }
    EXPECT_EQ(L"http://shop.example.com/login", LocationUrl().substr(0, 29));
}

TEST_F(AgentInBrowser, ReleasedHelpersKeepTheirSite) {
    RegisterHelpers();
    auto held = loader_.LoadedInstances();
    loader_.ReleaseHelperObjects();
    for (auto& helper : held) {
        ComPtr<IObjectWithSite> withSite;
        ASSERT_HRESULT_SUCCEEDED(helper.As(&withSite));
        ComPtr<IWebBrowser2> site;
        ASSERT_HRESULT_SUCCEEDED(withSite->GetSite(IID_PPV_ARGS(&site)));
        EXPECT_TRUE(SameObject(site.Get(), window_.Browser()));
    }
    EXPECT_TRUE(GetFormFillerAgent(window_.Browser())) << "still published";
}

}  // namespace
