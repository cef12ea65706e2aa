// The page-setup features: the automation of the browser's page-setup dialog
// and the reading of the user's page setup at design time.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include "BrowserTestSupport.h"
#include "browser/DialogAutomation.h"
#include "support/ScratchRegistry.h"

using namespace browser;
using testsupport::SetRegistryString;

namespace {
// A dialog laid out like the browser's page-setup dialog, counting its OK clicks.
class PageSetupDialog {
public:
    // A top-level window of the standard dialog class, with an OK button, two grouped radio
    // buttons and six edit boxes, all at the control ids the automation writes to.
    PageSetupDialog() {
        dialog_.reset(::CreateWindowExA(0, "#32770", "Page Setup", WS_POPUP, 100, 100, 400, 300, nullptr, nullptr,
                                        nullptr, nullptr));
        Child("Button", IDOK, BS_PUSHBUTTON, 0);
        Child("Button", 1056, BS_AUTORADIOBUTTON | WS_GROUP, 30);
        Child("Button", 1057, BS_AUTORADIOBUTTON, 60);
        // Each edit box is placed from its id modulo 100. For example, 1155 lands at 90 + 55 * 2 =
        // 200.
        for (int id : {8147, 8149, 1155, 1156, 1157, 1158}) Child("Edit", id, ES_AUTOHSCROLL, 90 + (id % 100) * 2);
        ::SetWindowSubclass(dialog_.get(), CountOk, 1, reinterpret_cast<DWORD_PTR>(&okClicks));
    }
    // Runs before the member destructor destroys the window, so the subclass is removed while the
    // window still exists.
    ~PageSetupDialog() { ::RemoveWindowSubclass(dialog_.get(), CountOk, 1); }
    HWND Handle() const { return dialog_.get(); }
    // Reads at most 127 characters plus the terminator. Longer text would be cut short.
    std::string Text(int id) const {
        char text[128] = {};
        ::GetDlgItemTextA(dialog_.get(), id, text, sizeof text);
        return text;
    }
    bool Checked(int id) const { return ::IsDlgButtonChecked(dialog_.get(), id) == BST_CHECKED; }
    RECT Bounds() const {
        RECT bounds{};
        ::GetWindowRect(dialog_.get(), &bounds);
        return bounds;
    }
    // Its address is the subclass's reference data. The count stays correct only while the object
    // stays at the same place.
    int okClicks = 0;

private:
    void Child(const char* className, int id, DWORD style, int top) {
        ::CreateWindowExA(0, className, "", WS_CHILD | WS_VISIBLE | style, 10, top, 150, 24, dialog_.get(),
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    }
    static LRESULT CALLBACK CountOk(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
        // Counts OK presses arriving as WM_COMMAND. Every message is still passed on, so the
        // dialog handles it as usual.
        if (message == WM_COMMAND && LOWORD(wParam) == IDOK) ++*reinterpret_cast<int*>(data);
        return ::DefSubclassProc(hwnd, message, wParam, lParam);
    }
    toolkit::UniqueWindow dialog_;
};

TPrintOptions SampleOptions(TPrintOrientationOption orientation) {
    TPrintOptions options;
    // Whole tenths of an inch in millimetres (25.4 mm per inch), so the inch texts come out exact:
    // 25.4, 50.8, 12.7 and 2.54 show as 1, 2, 0.5 and 0.1.
    options.Margins = {25.4, 12.7, 50.8, 2.54};
    options.Header = "&w&bPage &p of &P";
    options.Footer = "&u&b&d";
    options.Orientation = orientation;
    return options;
}
}  // namespace

TEST(EmbeddedWBPageSetup, AutomationFillsTheDialogAndPressesOk) {
    PageSetupDialog dialog;
    AutomatePageSetup(dialog.Handle(), SampleOptions(TPrintOrientationOption::poLandscape), true, false);
    browsertest::PumpUntil([&] { return dialog.okClicks > 0; });
    EXPECT_EQ(1, dialog.okClicks);
    // Landscape must check 1057 alone; the portrait case below checks 1056.
    EXPECT_TRUE(dialog.Checked(1057));
    EXPECT_FALSE(dialog.Checked(1056));
    EXPECT_EQ("&w&bPage &p of &P", dialog.Text(8147));
    EXPECT_EQ("&u&b&d", dialog.Text(8149));
    // Left, top, right, bottom; stored in millimetres, shown in inches.
    EXPECT_EQ("1", dialog.Text(1155));
    EXPECT_EQ("2", dialog.Text(1156));
    EXPECT_EQ("0.5", dialog.Text(1157));
    EXPECT_EQ("0.1", dialog.Text(1158));
    // The dialog must keep its place, unlike the hidden dialog below that is moved off the screen.
    EXPECT_EQ(100, dialog.Bounds().left);
}

TEST(EmbeddedWBPageSetup, MarginsConvertOnlyBetweenDifferentUnits) {
    // Conversion happens only when the two units differ: 19.05 mm / 25.4 = 0.75 inch, and back
    // again.
    EXPECT_DOUBLE_EQ(19.05, DialogMargin(19.05, false, false));
    EXPECT_DOUBLE_EQ(0.75, DialogMargin(0.75, true, true));
    EXPECT_DOUBLE_EQ(0.75, DialogMargin(19.05, false, true));
    EXPECT_DOUBLE_EQ(19.05, DialogMargin(0.75, true, false));
}

// Requested through the host, the automation runs on the next standard dialog
// that takes the activation from the owner; a hidden one is moved off the
// screen and not reported.
TEST(EmbeddedWBPageSetup, RequestedPageSetupAutomatesTheNextDialog) {
    testsupport::ScratchRegistry registry;
    toolkit::Form form("CardbridgeTestForm");
    TEmbeddedWB host(&form);
    form.SetClientSize(300, 200);
    form.Handle();
    host.Loaded();
    host.PrintOptions() = SampleOptions(TPrintOrientationOption::poPortrait);
    // The stored margins are kept in the unit the locale shows, so no conversion takes place and
    // 25.4 appears unchanged below.
    host.PrintOptions().MarginsInInches = host.LocaleUsesInches();
    std::vector<HWND> shown;
    host.OnShowDialog = [&](TEmbeddedWB&, HWND window) { shown.push_back(window); };
    // This only records the request; nothing is automated until a dialog takes the activation.
    host.PageSetup(true);
    Microsoft::WRL::ComPtr<ITestBrowser> test;
    ASSERT_EQ(S_OK, host.DefaultInterface().As(&test));
    BrowserRecord record{};
    test->GetRecord(&record);
    EXPECT_EQ(1, record.pageSetupRequests);

    PageSetupDialog dialog;
    ::SendMessageA(form.Handle(), WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(dialog.Handle()));
    browsertest::PumpUntil([&] { return dialog.okClicks > 0; });
    EXPECT_EQ(1, dialog.okClicks);
    EXPECT_TRUE(dialog.Checked(1056));
    EXPECT_EQ("25.4", dialog.Text(1155));
    // A right edge left of zero means the automated dialog was moved off the screen.
    EXPECT_LT(dialog.Bounds().right, 0);
    // The automated dialog is not reported through OnShowDialog.
    EXPECT_TRUE(shown.empty());

    // Only once: the next dialog is left alone and reported.
    PageSetupDialog next;
    ::SendMessageA(form.Handle(), WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(next.Handle()));
    // The edit box left empty shows the request was used up by the first dialog.
    EXPECT_EQ("", next.Text(1155));
    EXPECT_EQ(std::vector<HWND>{next.Handle()}, shown);
}

TEST(EmbeddedWBPageSetup, DesignTimeLoadReadsThePageSetupOnly) {
    testsupport::ScratchRegistry registry;
    const char* key = "Software\\Microsoft\\Internet Explorer\\PageSetup";
    SetRegistryString(HKEY_CURRENT_USER, key, "header", "&wHead");
    SetRegistryString(HKEY_CURRENT_USER, key, "footer", "&uFoot");
    SetRegistryString(HKEY_CURRENT_USER, key, "margin_left", "0.750000");
    // There is no "margin_bottom" value, so the bottom margin must keep the 3 set before loading.
    SetRegistryString(HKEY_CURRENT_USER, key, "margin_right", "0.5");
    SetRegistryString(HKEY_CURRENT_USER, key, "margin_top", "1");
    toolkit::Form form("CardbridgeTestForm");
    auto host = std::make_unique<TEmbeddedWB>(&form);
    host->Designing = true;
    host->PrintOptions().Margins.Bottom = 3;
    host->Loaded();
    const TPrintOptions& options = host->PrintOptions();
    EXPECT_EQ("&wHead", options.Header);
    EXPECT_EQ("&uFoot", options.Footer);
    // The registry text "0.750000" is parsed as a number and gives 0.75.
    EXPECT_DOUBLE_EQ(0.75, options.Margins.Left);
    EXPECT_DOUBLE_EQ(0.5, options.Margins.Right);
    EXPECT_DOUBLE_EQ(1, options.Margins.Top);
    EXPECT_DOUBLE_EQ(3, options.Margins.Bottom);
    EXPECT_EQ(host->LocaleUsesInches(), options.MarginsInInches);
    // No user-agent value at design time.
    EXPECT_FALSE(testsupport::RegistryKeyExists(HKEY_CURRENT_USER, std::string(kUserAgentKey).substr(1)));
}
