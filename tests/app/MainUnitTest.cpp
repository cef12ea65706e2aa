// The main window made in-process, on a scratch registry, given messages that
// no second copy of the program would send: they must do nothing. An access
// violation inside a window procedure does not end the process under Wine, so
// the tests count them as they are raised.
#include <gtest/gtest.h>

#include <vector>

#include "app/MainUnit.h"
#include "browser/BrowserTestSupport.h"
#include "support/ScratchRegistry.h"
#include "support/TempDir.h"
#include "support/World.h"
#include "toolkit/DeviceContexts.h"
#include "toolkit/Dpi.h"
#include "toolkit/Text.h"

// After windows.h.
#include <commctrl.h>

namespace {

// Counts the access violations raised in this process while it lives, whether
// something catches them later or not.
class AccessViolations {
public:
    AccessViolations() : handler_(::AddVectoredExceptionHandler(1, Count)) { seen() = 0; }
    ~AccessViolations() { ::RemoveVectoredExceptionHandler(handler_); }
    int Seen() const { return seen(); }

private:
    static int& seen() {
        static int count = 0;
        return count;
    }
    static LONG CALLBACK Count(EXCEPTION_POINTERS* exception) {
        if (exception->ExceptionRecord->ExceptionCode == EXCEPTION_ACCESS_VIOLATION) ++seen();
        return EXCEPTION_CONTINUE_SEARCH;
    }
    void* handler_;
};

// RoboForm's directory with one passcard, and the agent installed.
class MainWindow : public ::testing::Test {
protected:
    MainWindow() {
        dir_.Write("Bank.rfp", "URL3:ver1:https://bank.example/\x01\r\n");
        testsupport::SetRegistryString(HKEY_CURRENT_USER, "Software\\Siber Systems\\RoboForm", "RootUserDataDir",
                                       dir_.Path());
        testsupport::SetRegistryString(
            HKEY_LOCAL_MACHINE, std::string(testsupport::kHelperObjectsKey) + "\\" + testsupport::kAgentClsid, "", "");
    }

    // The window still does its job: a relay of a whole record is taken, and its list
    // still holds the passcard.
    static void ExpectWorking(HWND window) {
        std::string text = "https://relayed.example/";
        COPYDATASTRUCT record{0, static_cast<DWORD>(text.size()), text.data()};
        ::SendMessageA(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&record));
        LRESULT items = -1;
        ::EnumChildWindows(window, CountListItems, reinterpret_cast<LPARAM>(&items));
        EXPECT_EQ(1, items);
    }
    static BOOL CALLBACK CountListItems(HWND child, LPARAM items) {
        char name[16] = {};
        ::GetClassNameA(child, name, sizeof name);
        if (::lstrcmpiA(name, "ListBox") == 0)
            *reinterpret_cast<LRESULT*>(items) = ::SendMessageA(child, LB_GETCOUNT, 0, 0);
        return TRUE;
    }

    testsupport::ScratchRegistry registry_;
    testsupport::TempDir dir_;
    browsertest::MessageBoxCatcher boxes_;
};

TEST_F(MainWindow, ACopyDataWithoutItsRecordOrItsBytesDoesNothing) {
    app::TCardbridgeMainForm form;
    HWND window = form.Handle();
    AccessViolations violations;
    COPYDATASTRUCT lengthWithoutData{0, 5, nullptr};
    for (LPARAM record : {LPARAM{0}, reinterpret_cast<LPARAM>(&lengthWithoutData)})
        EXPECT_EQ(0, ::SendMessageA(window, WM_COPYDATA, 0, record));
    EXPECT_EQ(0, violations.Seen());
    ExpectWorking(window);
    EXPECT_EQ(std::vector<std::string>{}, boxes_.Texts());
}

HFONT FontOf(HWND control) {
    return reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0));
}

// The text's size in the control's own font; wrapped within width when width > 0.
SIZE TextExtent(HWND control, const std::wstring& text, int width = 0) {
    toolkit::WindowDc dc(control);
    HGDIOBJ old = ::SelectObject(dc.get(), FontOf(control));
    RECT rect{0, 0, width, 0};
    ::DrawTextW(dc.get(), text.c_str(), static_cast<int>(text.size()), &rect,
                DT_CALCRECT | DT_NOPREFIX | (width > 0 ? DT_WORDBREAK : DT_SINGLELINE));
    ::SelectObject(dc.get(), old);
    return SIZE{rect.right, rect.bottom};
}

// The text's size on one line in the control's font, measured on the screen,
// whatever the control measured when it sized itself.
SIZE LineExtent(HWND control, const std::wstring& text) {
    toolkit::WindowDc screen(nullptr);
    HGDIOBJ old = ::SelectObject(screen.get(), FontOf(control));
    SIZE extent{};
    ::GetTextExtentPoint32W(screen.get(), text.c_str(), static_cast<int>(text.size()), &extent);
    ::SelectObject(screen.get(), old);
    return extent;
}

int FontHeight(HWND control) {
    LOGFONTW font{};
    ::GetObjectW(FontOf(control), sizeof font, &font);
    return font.lfHeight;
}

// What Windows sends a window moved to a monitor of another scale: the new DPI,
// and the bounds it suggests, the client area scaled inside the frame of that DPI.
void MoveToMonitorOf(HWND window, int dpi) {
    RECT bounds;
    ::GetWindowRect(window, &bounds);
    RECT client;
    ::GetClientRect(window, &client);
    RECT suggested{0, 0, toolkit::ScaleLength(client.right, dpi), toolkit::ScaleLength(client.bottom, dpi)};
    toolkit::AddWindowFrame(suggested, static_cast<DWORD>(::GetWindowLongW(window, GWL_STYLE)),
                            static_cast<DWORD>(::GetWindowLongW(window, GWL_EXSTYLE)), dpi);
    ::OffsetRect(&suggested, bounds.left - suggested.left, bounds.top - suggested.top);
    ::SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

std::wstring TextOf(HWND control) {
    std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<size_t>(::GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

BOOL CALLBACK CollectChild(HWND child, LPARAM children) {
    reinterpret_cast<std::vector<HWND>*>(children)->push_back(child);
    return TRUE;
}

// Moved to a monitor of each scale, the window's texts fit their controls in the
// controls' own fonts: labels, push buttons, the list's lines and the tool bar's buttons.
TEST_F(MainWindow, EveryTextFitsItsControlAtEachScale) {
    for (int dpi : {120, 144, 192}) {
        app::TCardbridgeMainForm form;
        HWND window = form.Handle();
        ::ShowWindow(window, SW_SHOWNA);
        MoveToMonitorOf(window, dpi);
        ASSERT_EQ(dpi, form.Dpi());

        std::vector<HWND> children;
        ::EnumChildWindows(window, CollectChild, reinterpret_cast<LPARAM>(&children));
        int measured = 0;
        for (HWND child : children) {
            wchar_t name[32] = {};
            ::GetClassNameW(child, name, 32);
            const std::wstring kind = name;
            const LONG style = ::GetWindowLongW(child, GWL_STYLE);
            const std::wstring text = TextOf(child);
            if (!::IsWindowVisible(child)) continue;
            RECT rect;
            ::GetClientRect(child, &rect);
            if (kind == L"Static" && (style & SS_TYPEMASK) != SS_BITMAP && !text.empty()) {
                // Every label's font is the layout's 8-point one at this scale, and holds
                // its text: on one line, or wrapped as the control wraps it.
                EXPECT_EQ(toolkit::ScaleLength(-11, dpi), FontHeight(child)) << toolkit::NarrowText(text);
                const bool wraps = (style & SS_TYPEMASK) == SS_LEFT;
                SIZE extent = wraps ? TextExtent(child, text, rect.right) : LineExtent(child, text);
                EXPECT_LE(extent.cx, rect.right) << toolkit::NarrowText(text) << " at " << dpi;
                EXPECT_LE(extent.cy, rect.bottom) << toolkit::NarrowText(text) << " at " << dpi;
                ++measured;
            } else if (kind == L"Button") {
                // Drawn inside the button's own edges.
                SIZE extent = TextExtent(child, text);
                EXPECT_LE(extent.cx, rect.right - 2 * ::GetSystemMetrics(SM_CXEDGE))
                    << toolkit::NarrowText(text) << " at " << dpi;
                ++measured;
            } else if (kind == L"ListBox") {
                const int itemHeight = static_cast<int>(::SendMessageW(child, LB_GETITEMHEIGHT, 0, 0));
                EXPECT_LE(TextExtent(child, L"Bank - https://bank.example/").cy, itemHeight) << dpi;
                ++measured;
            } else if (kind == TOOLBARCLASSNAMEW) {
                int imageWidth = 0, imageHeight = 0;
                ::ImageList_GetIconSize(reinterpret_cast<HIMAGELIST>(::SendMessageW(child, TB_GETIMAGELIST, 0, 0)),
                                        &imageWidth, &imageHeight);
                EXPECT_EQ(toolkit::ScaledResource::PercentForDpi(dpi) * 16 / 100, imageWidth) << dpi;
                for (int index = 0, count = static_cast<int>(::SendMessageW(child, TB_BUTTONCOUNT, 0, 0));
                     index < count; ++index) {
                    TBBUTTON button{};
                    ::SendMessageW(child, TB_GETBUTTON, index, reinterpret_cast<LPARAM>(&button));
                    if (button.fsStyle & BTNS_SEP) continue;
                    wchar_t caption[64] = {};
                    ::SendMessageW(child, TB_GETBUTTONTEXTW, button.idCommand, reinterpret_cast<LPARAM>(caption));
                    RECT item;
                    ::SendMessageW(child, TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item));
                    EXPECT_LE(imageWidth + TextExtent(child, caption).cx, item.right - item.left)
                        << toolkit::NarrowText(caption) << " at " << dpi;
                    EXPECT_LE(imageHeight, item.bottom - item.top) << dpi;
                }
                ++measured;
            }
        }
        // The header label, the list's label, the three buttons, the list and the tool bar at least.
        EXPECT_GE(measured, 7) << dpi;
    }
}

}  // namespace
