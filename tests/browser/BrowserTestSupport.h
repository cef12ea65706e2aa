// What the browser tests share: a host inside a form, the message pump that
// lets the stand-in browser's posted work run, its record, and the capture of
// the application's error message box.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "browser/EmbeddedWB.h"
#include "support/ScratchRegistry.h"
#include "testworld/browser/StandInBrowser.h"
#include "toolkit/Application.h"
#include "toolkit/Form.h"

namespace browsertest {

// Handles queued messages until done() holds; gives up after a generous number of rounds.
inline bool PumpUntil(const std::function<bool()>& done) {
    for (int round = 0; round < 400 && !done(); ++round) {
        toolkit::Application::Instance().ProcessMessages();
        if (!done()) ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 25, QS_ALLINPUT);
    }
    return done();
}

// The shell's DDE registration of a typical Windows installation.
inline void WriteShellDdeRegistration() {
    using testsupport::SetRegistryString;
    SetRegistryString(HKEY_CLASSES_ROOT, "htmlfile\\shell\\open\\ddeexec\\application", "", "IExplore");
    SetRegistryString(HKEY_CLASSES_ROOT, "htmlfile\\shell\\open\\ddeexec\\topic", "", "WWW_OpenURL");
    SetRegistryString(HKEY_CLASSES_ROOT, "Folder\\shell\\open\\ddeexec\\application", "", "Folders");
    SetRegistryString(HKEY_CLASSES_ROOT, "Folder\\shell\\open\\ddeexec\\topic", "", "AppProperties");
    SetRegistryString(HKEY_CLASSES_ROOT, "Folder\\shell\\open\\ddeexec", "", "[ViewFolder(\"%l\", %I, %S)]");
    SetRegistryString(HKEY_CLASSES_ROOT, "Folder\\shell\\explore\\ddeexec", "", "[ExploreFolder(\"%l\", %I, %S)]");
    SetRegistryString(HKEY_CLASSES_ROOT, "Directory\\shell\\find\\ddeexec", "", "[FindFolder(\"%l\", %I)]");
}

// Handles everything queued now, the work this posts included.
inline void PumpPending() {
    for (int round = 0; round < 5; ++round) toolkit::Application::Instance().ProcessMessages();
}

// A form holding a loaded host, its window created (browser in place), on a
// scratch registry that prepare fills first.
struct HostedBrowser {
    explicit HostedBrowser(const std::function<void()>& prepare = {}) : form("CardbridgeTestForm") {
        if (prepare) prepare();
        host = std::make_unique<browser::TEmbeddedWB>(&form);
        form.SetClientSize(400, 300);
        host->SetAlign(toolkit::Align::Client);
        host->Loaded();
        form.Handle();
    }
    BrowserRecord Record() {
        Microsoft::WRL::ComPtr<ITestBrowser> test;
        EXPECT_EQ(S_OK, host->DefaultInterface().As(&test));
        BrowserRecord record{};
        if (test) test->GetRecord(&record);
        return record;
    }
    Microsoft::WRL::ComPtr<ITestBrowser> Test() {
        Microsoft::WRL::ComPtr<ITestBrowser> test;
        EXPECT_EQ(S_OK, host->DefaultInterface().As(&test));
        return test;
    }

    testsupport::ScratchRegistry registry;
    toolkit::Form form;
    std::unique_ptr<browser::TEmbeddedWB> host;
};

// Answers every message box the thread shows while it lives, keeping their texts.
class MessageBoxCatcher {
public:
    MessageBoxCatcher() {
        texts().clear();
        timer_ = ::SetTimer(nullptr, 0, 20, OnTimer);
    }
    ~MessageBoxCatcher() { ::KillTimer(nullptr, timer_); }
    const std::vector<std::string>& Texts() const { return texts(); }

private:
    static std::vector<std::string>& texts() {
        static std::vector<std::string> shown;
        return shown;
    }
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
        ::EnumThreadWindows(::GetCurrentThreadId(), CloseMessageBox, 0);
    }
    static BOOL CALLBACK CloseMessageBox(HWND window, LPARAM) {
        char className[16] = {};
        ::GetClassNameA(window, className, sizeof className);
        if (std::string(className) != "#32770" || !::IsWindowVisible(window)) return TRUE;
        if (::GetPropA(window, "CaughtByTest")) return TRUE;
        ::SetPropA(window, "CaughtByTest", reinterpret_cast<HANDLE>(1));
        ::EnumChildWindows(window, ReadText, 0);
        ::PostMessageA(window, WM_COMMAND, IDOK, 0);
        return TRUE;
    }
    static BOOL CALLBACK ReadText(HWND child, LPARAM) {
        char className[16] = {};
        ::GetClassNameA(child, className, sizeof className);
        char text[512] = {};
        ::GetWindowTextA(child, text, sizeof text);
        if (std::string(className) == "Static" && text[0]) texts().push_back(text);
        return TRUE;
    }
    UINT_PTR timer_;
};

}  // namespace browsertest
