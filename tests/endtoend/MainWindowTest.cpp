// The first copy of cardbridge.exe, as a real process in the test prefix: its
// window lists RoboForm's passcards, all checked, and takes a relay.
#include "driver/WindowDriver.h"
#include "support/Process.h"
#include "support/ScratchRegistry.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using testsupport::BinPath;
using testsupport::ChildProcess;

constexpr char kRoboFormKey[] = "Software\\Siber Systems\\RoboForm";

// Points the prefix's real RoboForm value at a directory for the length of a
// test (the program runs in its own process, so no redirection reaches it).
class RoboFormDataDir {
public:
    explicit RoboFormDataDir(const std::string& dir)
        : saved_(testsupport::RegistryValue(HKEY_CURRENT_USER, kRoboFormKey, "RootUserDataDir")) {
        testsupport::SetRegistryString(HKEY_CURRENT_USER, kRoboFormKey, "RootUserDataDir", dir);
    }
    ~RoboFormDataDir() {
        if (saved_.first == REG_NONE) {
            toolkit::UniqueRegKey key;
            if (::RegOpenKeyExA(HKEY_CURRENT_USER, kRoboFormKey, 0, KEY_ALL_ACCESS, key.put()) == ERROR_SUCCESS)
                ::RegDeleteValueA(key.get(), "RootUserDataDir");
        } else {
            testsupport::SetRegistryValue(HKEY_CURRENT_USER, kRoboFormKey, "RootUserDataDir", saved_.first,
                                          saved_.second);
        }
    }

private:
    std::pair<DWORD, std::string> saved_;
};

TEST(MainWindow, ListsThePasscardsCheckedAndTakesARelay) {
    testsupport::TempDir dir;
    dir.Write("Bank.rfp", "URL3:ver1:https://bank.example/login\x01\r\nuser=a\r\n");
    dir.Write("Mail.rfp", "URL3:ver1:https://mail.example/\x01\r\n");
    RoboFormDataDir roboForm(dir.Path().substr(0, dir.Path().size() - 1));

    ChildProcess program("\"" + BinPath("cardbridge.exe") + "\" ignored-argument");
    HWND window = driver::WaitForWindow("TCardbridgeMainForm", 20000, program.Id());
    ASSERT_NE(nullptr, window);
    EXPECT_EQ("Cardbridge", driver::WindowText(window));
    RECT client;
    ::GetClientRect(window, &client);
    EXPECT_EQ(578, client.right);
    EXPECT_EQ(532, client.bottom);
    EXPECT_EQ(0, ::GetWindowLongA(window, GWL_STYLE) & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));

    auto lists = driver::FindChildren(window, "ListBox");
    ASSERT_EQ(1u, lists.size());
    auto items = driver::ReadCheckList(lists[0]);
    std::vector<std::string> texts;
    for (const auto& item : items) {
        texts.push_back(item.text);
        EXPECT_TRUE(item.checked) << item.text;
        EXPECT_TRUE(item.enabled) << item.text;
    }
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ((std::vector<std::string>{"Bank - https://bank.example/login", "Mail - https://mail.example/"}), texts);

    ChildProcess second("\"" + BinPath("cardbridge.exe") + "\" \"https://relayed.example/a b\"");
    ASSERT_TRUE(second.Wait(20000));
    EXPECT_EQ(0u, second.ExitCode());
    EXPECT_TRUE(::IsWindow(window));

    ASSERT_TRUE(driver::CloseWindowAndWait(window, 10000));
    ASSERT_TRUE(program.Wait(10000));
    EXPECT_EQ(0u, program.ExitCode());
}

}  // namespace
