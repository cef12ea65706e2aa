/*
 * Tests TBHOController's loading of browser helper objects named by subkeys of the helper objects
 * key. The tests check that only creatable objects exposing IObjectWithSite are kept, in the order
 * the registry enumerates them. They also check that a missing or refused key loads nothing and
 * that the key is not created. ReleaseHelperObjects is expected to drop references while keeping
 * both parallel lists in place.
 */
#include <gtest/gtest.h>
#include <ocidl.h>

#include <algorithm>

#include "converter/BHOControllerUnit.h"
#include "converter/FFAgentIntfUnit.h"
#include "support/FaultyRegistry.h"
#include "support/ScratchRegistry.h"
#include "support/World.h"

using Microsoft::WRL::ComPtr;

namespace {

// Release returns the count left after it, so this reads the count as it stood before the AddRef.
ULONG ReferenceCount(IUnknown* object) {
    object->AddRef();
    return object->Release();
}

class HelperObjectLoading : public ::testing::Test {
protected:
    void Register(const std::string& name) {
        testsupport::SetRegistryString(HKEY_LOCAL_MACHINE, std::string(testsupport::kHelperObjectsKey) + "\\" + name,
                                       "", "");
    }
    // The subkey names in the order the registry gives them, keeping only wanted ones.
    std::vector<std::string> InRegistryOrder(const std::vector<std::string>& wanted) {
        // The loader must match the registry's own enumeration order, so the expectation is built
        // from it rather than from the order of registration.
        toolkit::RegistryCursor cursor(HKEY_LOCAL_MACHINE);
        EXPECT_TRUE(cursor.OpenKey(testsupport::kHelperObjectsKey, toolkit::KeyAccess::Read));
        std::vector<std::string> names;
        for (const auto& name : cursor.SubkeyNames())
            if (std::find(wanted.begin(), wanted.end(), name) != wanted.end()) names.push_back(name);
        return names;
    }

    testsupport::ScratchRegistry scratch_;
};

TEST_F(HelperObjectLoading, LoadsEveryCreatableObjectWithASiteInRegistryOrder) {
    // Of six subkeys only the quiet helper and the agent qualify. The others are malformed names,
    // a class that is not installed, and one that lacks IObjectWithSite.
    Register("not a class identifier");
    Register("{00000000-0000-0000-0000-0000000000AB}");  // not installed
    Register(testsupport::kRoboFormClsid);               // has no IObjectWithSite
    Register(testsupport::kQuietHelperClsid);
    Register(testsupport::kAgentClsid);
    Register("{zzz}");

    TBHOController loader;
    // A null site is enough for loading; the site matters only to the helpers themselves.
    loader.LoadHelperObjects(nullptr);

    auto expected = InRegistryOrder({testsupport::kQuietHelperClsid, testsupport::kAgentClsid});
    ASSERT_EQ(2u, expected.size());
    EXPECT_EQ(expected, loader.LoadedClsids());
    ASSERT_EQ(2u, loader.LoadedInstances().size());
    for (size_t i = 0; i < expected.size(); ++i) {
        ComPtr<IObjectWithSite> withSite;
        ComPtr<IFormFillerAgent> agent;
        ASSERT_TRUE(loader.LoadedInstances()[i]);
        EXPECT_HRESULT_SUCCEEDED(loader.LoadedInstances()[i].As(&withSite));
        // Only the agent's instance also exposes IFormFillerAgent.
        EXPECT_EQ(expected[i] == testsupport::kAgentClsid, SUCCEEDED(loader.LoadedInstances()[i].As(&agent)));
    }
}

TEST_F(HelperObjectLoading, MissingKeyLoadsNothingAndIsNotCreated) {
    TBHOController loader;
    loader.LoadHelperObjects(nullptr);
    EXPECT_TRUE(loader.LoadedClsids().empty());
    EXPECT_TRUE(loader.LoadedInstances().empty());
    // Loading only reads: with no helper key, it leaves none behind.
    EXPECT_FALSE(testsupport::RegistryKeyExists(HKEY_LOCAL_MACHINE, testsupport::kHelperObjectsKey));
}

TEST_F(HelperObjectLoading, KeyWithoutFullAccessLoadsNothing) {
    Register(testsupport::kAgentClsid);
    testsupport::FaultyRegistry registry;
    registry.RefuseKey(HKEY_LOCAL_MACHINE, testsupport::kHelperObjectsKey);
    // The key exists but the injected registry refuses to open it, so the lists stay empty.
    TBHOController loader(registry);
    loader.LoadHelperObjects(nullptr);
    EXPECT_TRUE(loader.LoadedInstances().empty());
    EXPECT_TRUE(loader.LoadedClsids().empty());
}

TEST_F(HelperObjectLoading, ReleaseDropsReferencesAndKeepsTheLists) {
    Register(testsupport::kQuietHelperClsid);
    Register(testsupport::kAgentClsid);
    TBHOController loader;
    loader.LoadHelperObjects(nullptr);
    ASSERT_EQ(2u, loader.LoadedInstances().size());
    auto held = loader.LoadedInstances();
    std::vector<ULONG> before;
    for (auto& object : held) before.push_back(ReferenceCount(object.Get()));
    auto names = loader.LoadedClsids();

    // The second pass checks that releasing again drops no further reference. Each slot stays in
    // the list but holds null, and the counts stay one below those taken before.
    for (int pass = 0; pass < 2; ++pass) {
        loader.ReleaseHelperObjects();
        EXPECT_EQ(names, loader.LoadedClsids());
        ASSERT_EQ(2u, loader.LoadedInstances().size());
        for (size_t i = 0; i < held.size(); ++i) {
            EXPECT_FALSE(loader.LoadedInstances()[i]);
            EXPECT_EQ(before[i] - 1, ReferenceCount(held[i].Get())) << "pass " << pass;
        }
    }
}

}  // namespace
