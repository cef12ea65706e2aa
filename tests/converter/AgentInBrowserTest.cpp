/*
 * Tests GetFormFillerAgent against a real browser window whose browser helper objects are loaded
 * by TBHOController from a scratch registry. The fixture registers a quiet helper and the agent
 * and loads them into the browser. The tests check that the agent is found only after loading, and
 * that it is the same COM object the loader holds. They also check that property values other than
 * an agent yield null, and that releasing the loader's references neither clears the helpers' site
 * nor unpublishes the agent.
 */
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

// The browser property under which the agent is looked up. The tests write their own values here.
constexpr wchar_t kAgentProperty[] = L"{5838DE46-7072-4FCA-9A5C-C09D44D231FE}";

// Helper objects registered in a scratch registry, loaded into a real browser.
class AgentInBrowser : public ::testing::Test {
protected:
    // A subkey named after the class identifier, with an empty default value, is all that
    // registers a helper.
    void RegisterHelpers() {
        for (const char* clsid : {testsupport::kQuietHelperClsid, testsupport::kAgentClsid})
            testsupport::SetRegistryString(HKEY_LOCAL_MACHINE,
                                           std::string(testsupport::kHelperObjectsKey) + "\\" + clsid, "", "");
        loader_.LoadHelperObjects(window_.Browser());
    }
    // LoadedClsids and LoadedInstances are parallel lists, so the agent's instance sits at the
    // same index as its identifier.
    ComPtr<IUnknown> LoadedAgent() {
        for (size_t i = 0; i < loader_.LoadedClsids().size(); ++i)
            if (loader_.LoadedClsids()[i] == testsupport::kAgentClsid) return loader_.LoadedInstances()[i];
        return nullptr;
    }
    void PutProperty(const wchar_t* name, const VARIANT& value) {
        toolkit::UniqueBstr property(name);
        ASSERT_HRESULT_SUCCEEDED(window_.Browser()->PutProperty(property.get(), value));
    }

    testsupport::ScratchRegistry scratch_;
    testsupport::BrowserWindow window_;
    TBHOController loader_;
};

// Under the COM identity rule, two pointers refer to one object exactly when their IUnknown
// interfaces are equal.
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

// A string, VT_NULL, an object that is not the agent and an empty VARIANT must each give null.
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
    // The variant holds a reference of its own besides the one in quiet.
    quiet->AddRef();
    for (const VARIANT* value : {text.get(), null.get(), unknown.get(), empty.get()}) {
        PutProperty(kAgentProperty, *value);
        EXPECT_FALSE(GetFormFillerAgent(window_.Browser())) << "type " << value->vt;
    }
}

TEST_F(AgentInBrowser, ReleasedHelpersKeepTheirSite) {
    RegisterHelpers();
    auto held = loader_.LoadedInstances();
    loader_.ReleaseHelperObjects();
    // Each released helper must still report the test browser as its site.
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
