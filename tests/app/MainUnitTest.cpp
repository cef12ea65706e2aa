// The main window made in-process, on a scratch registry, given messages that
// no second copy of the program would send: they must do nothing. An access
// violation inside a window procedure does not end the process under Wine, so
// the tests count them as they are raised.
#include <gtest/gtest.h>

#include "app/MainUnit.h"
#include "browser/BrowserTestSupport.h"
#include "support/ScratchRegistry.h"
#include "support/TempDir.h"
#include "support/World.h"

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

}  // namespace
