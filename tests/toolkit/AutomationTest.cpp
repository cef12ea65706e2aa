/*
 * Drives toolkit::Invoke against the system Scripting.Dictionary object, which CreateDictionary
 * creates in-process. One test adds a key and an item, then reads Exists and Count back, so
 * reversed arguments or lost results would show. The other test checks that an unknown member name
 * and a null object both raise toolkit::Error.
 */
#include <gtest/gtest.h>
#include <wrl/client.h>

#include "toolkit/Automation.h"
#include "toolkit/Error.h"

namespace {

// Windows' own dictionary object: its "Add" takes a key and an item, so it shows
// whether arguments reach an object in their natural order.
Microsoft::WRL::ComPtr<IDispatch> CreateDictionary() {
    CLSID clsid;
    Microsoft::WRL::ComPtr<IDispatch> dictionary;
    // When the ProgID cannot be resolved or creation fails, the pointer stays empty, and each
    // test's ASSERT_TRUE stops there.
    if (SUCCEEDED(::CLSIDFromProgID(L"Scripting.Dictionary", &clsid)))
        ::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&dictionary));
    return dictionary;
}

toolkit::UniqueVariant Text(const wchar_t* text) {
    toolkit::UniqueVariant value;
    value->vt = VT_BSTR;
    value->bstrVal = ::SysAllocString(text);
    return value;
}

TEST(Automation, ArgumentsArriveInTheirOrderAndResultsComeBack) {
    auto dictionary = CreateDictionary();
    ASSERT_TRUE(dictionary);
    std::vector<toolkit::UniqueVariant> pair;
    pair.push_back(Text(L"key"));
    pair.push_back(Text(L"item"));
    // Add receives the key and then the item; if they arrived reversed, Exists("key") below would
    // return false.
    toolkit::Invoke(dictionary.Get(), L"Add", DISPATCH_METHOD, std::move(pair));

    std::vector<toolkit::UniqueVariant> key;
    key.push_back(Text(L"key"));
    auto exists = toolkit::Invoke(dictionary.Get(), L"Exists", DISPATCH_METHOD, std::move(key));
    ASSERT_EQ(VT_BOOL, exists->vt);
    EXPECT_EQ(VARIANT_TRUE, exists->boolVal);
    // Count is read as a property with no arguments; one Add gives 1.
    auto count = toolkit::Invoke(dictionary.Get(), L"Count", DISPATCH_PROPERTYGET);
    ASSERT_EQ(VT_I4, count->vt);
    EXPECT_EQ(1, count->lVal);
}

TEST(Automation, UnknownNamesAndNullObjectsRaise) {
    auto dictionary = CreateDictionary();
    ASSERT_TRUE(dictionary);
    EXPECT_THROW(
        {
            try {
                toolkit::Invoke(dictionary.Get(), L"NoSuchMember", DISPATCH_METHOD);
            } catch (const toolkit::Error& error) {
                EXPECT_STREQ("Method 'NoSuchMember' not supported by automation object", error.what());
                throw;
            }
        },
        toolkit::Error);
    EXPECT_THROW(toolkit::Invoke(*toolkit::NullValue().get(), L"Add", DISPATCH_METHOD), toolkit::Error);
}

}  // namespace
