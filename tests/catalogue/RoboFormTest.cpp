#include <gtest/gtest.h>

#include <functional>

#include "catalogue/RoboForm.h"
#include "support/BrowserWindow.h"
#include "support/ScratchRegistry.h"
#include "support/World.h"
#include "toolkit/Automation.h"
#include "toolkit/Error.h"

namespace {

constexpr char kProgIdKey[] = "Software\\Classes\\RoboForm.FormFiller";

// Takes RoboForm's registration by programmatic identifier away from the prefix
// (COM reads it there, past any redirection) and puts it back afterwards.
class ProgIdRemoved {
public:
    explicit ProgIdRemoved(const char* replacementClsid) {
        clsid_ = testsupport::RegistryValue(HKEY_LOCAL_MACHINE, std::string(kProgIdKey) + "\\CLSID", "").second;
        ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, kProgIdKey);
        if (replacementClsid != nullptr)
            testsupport::SetRegistryString(HKEY_LOCAL_MACHINE, std::string(kProgIdKey) + "\\CLSID", "",
                                           replacementClsid);
    }
    ~ProgIdRemoved() {
        ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, kProgIdKey);
        testsupport::SetRegistryValue(HKEY_LOCAL_MACHINE, std::string(kProgIdKey) + "\\CLSID", "", REG_SZ, clsid_);
    }

private:
    std::string clsid_;
};

TEST(RoboFormObject, CreatedByProgId) {
    auto object = catalogue::CreateRoboFormObject();
    ASSERT_EQ(VT_DISPATCH, object->vt);
    ASSERT_NE(nullptr, object->pdispVal);
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR names[] = {const_cast<LPOLESTR>(L"GoFill")};
    EXPECT_HRESULT_SUCCEEDED(object->pdispVal->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id));
}

TEST(RoboFormObject, NullWhenRoboFormIsNotInstalled) {
    const char* cases[] = {nullptr, "{00000000-0000-0000-0000-0000000000AB}"};  // no ProgID; ProgID of no class
    for (const char* clsid : cases) {
        ProgIdRemoved removed(clsid);
        auto object = catalogue::CreateRoboFormObject();
        EXPECT_EQ(VT_NULL, object->vt) << (clsid ? clsid : "no ProgID");
    }
    EXPECT_EQ(VT_DISPATCH, catalogue::CreateRoboFormObject()->vt) << "registration put back";
}

std::string ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const toolkit::Error& error) {
        return error.what();
    }
    return "(no error)";
}

TEST(RoboFormGoFill, FailuresReachTheCallerWithRoboFormsText) {
    testsupport::ScratchRegistry scratch;
    auto object = catalogue::CreateRoboFormObject();
    ASSERT_EQ(VT_DISPATCH, object->vt);
    EXPECT_EQ("Invalid variant operation",
              ErrorOf([] { catalogue::RoboFormGoFill(*toolkit::NullValue().get(), nullptr); }));
    // The world's RoboForm raises its own exceptions: its verb handed it nothing,
    // or what it was handed is not a document of a browser.
    EXPECT_EQ("RoboForm has not been handed a passcard",
              ErrorOf([&] { catalogue::RoboFormGoFill(*object.get(), object->pdispVal); }));
    const std::string passcard = "C:\\CardbridgeWorld\\GoFill Test\\Mail.rfp";
    testsupport::WriteFileText(passcard, "URL3:ver1:http://mail.example/\x01\r\n");
    testsupport::SetRegistryString(HKEY_CURRENT_USER, testsupport::WorldKey("RoboForm"), "LastPasscard", passcard);
    EXPECT_EQ("RoboForm cannot find the browser of this document",
              ErrorOf([&] { catalogue::RoboFormGoFill(*object.get(), object->pdispVal); }));
}

// RoboForm takes one argument, a document: the program hands it the document
// even when there is none, and RoboForm's answer reaches the caller as it is.
// A method RoboForm does not have fails with the program's own text.
TEST(RoboFormGoFill, HandsRoboFormTheDocumentAsItsOneArgument) {
    auto object = catalogue::CreateRoboFormObject();
    ASSERT_EQ(VT_DISPATCH, object->vt);
    EXPECT_EQ("RoboForm was given no document to fill",
              ErrorOf([&] { catalogue::RoboFormGoFill(*object.get(), nullptr); }));
    EXPECT_EQ("Method 'Fill' not supported by automation object",
              ErrorOf([&] { toolkit::Invoke(*object.get(), L"Fill", DISPATCH_METHOD); }));
}

// The world's RoboForm, handed the document, makes its browser load the page of
// the passcard its verb last received, with the passcard's fields filled.
TEST(RoboFormGoFill, LoadsAndFillsThePasscardsPageInTheDocumentsBrowser) {
    testsupport::ScratchRegistry scratch;
    const std::string passcard = "C:\\CardbridgeWorld\\GoFill Test\\Shop.rfp";
    testsupport::WriteFileText(passcard, "URL3:ver1:http://shop.example.com/login\x01\r\nuser=bob\r\npass=x\r\n");
    testsupport::SetRegistryString(HKEY_CURRENT_USER, testsupport::WorldKey("RoboForm"), "LastPasscard", passcard);
    testsupport::BrowserWindow window;
    window.Load(L"about:blank");
    auto object = catalogue::CreateRoboFormObject();
    ASSERT_EQ(VT_DISPATCH, object->vt);

    catalogue::RoboFormGoFill(*object.get(), window.Control().Document().Get());

    ASSERT_TRUE(window.AwaitDocumentComplete());
    toolkit::UniqueBstr url;
    ASSERT_HRESULT_SUCCEEDED(window.Browser()->get_LocationURL(url.put()));
    EXPECT_EQ(L"http://shop.example.com/login", url.str());
    toolkit::UniqueBstr name(world::kFieldsProperty);
    toolkit::UniqueVariant fields;
    ASSERT_HRESULT_SUCCEEDED(window.Browser()->GetProperty(name.get(), fields.get()));
    ASSERT_EQ(VT_BSTR, fields->vt);
    EXPECT_EQ(std::wstring(L"user=bob\npass=x"), fields->bstrVal);
}

}  // namespace
