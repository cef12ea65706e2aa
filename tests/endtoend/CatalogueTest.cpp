// The passcards cardbridge.exe finds in RoboForm's data folder, as a person
// meets them in the window: those of subfolders listed and converted, and an
// empty list that says why, to the eye and to a screen reader.
#include <gtest/gtest.h>

#include <algorithm>

#include "endtoend/World.h"
#include "support/Accessibility.h"

namespace {

using endtoend::RunningProgram;

// Passcards of one title in three folders, and one in a folder named in
// Cyrillic: each listed with its folders before its title, each converted
// under a card name of its own, RoboForm handed each by its full path.
TEST(Catalogue, PasscardsOfSubfoldersAreListedAndConverted) {
    const std::vector<std::string> titles{"Intranet", "Work\\Intranet", "Work\\Old\\Intranet", "Пароли\\Сбербанк"};
    endtoend::PasscardFolder passcards(titles);
    endtoend::SavedCards cards;
    RunningProgram program;
    ASSERT_TRUE(program.Shown());
    auto& window = program.Window();
    auto items = window.Items();
    std::vector<std::string> listed;
    for (const auto& item : items) listed.push_back(item.text);
    std::sort(listed.begin(), listed.end());
    std::vector<std::string> expected;
    for (const auto& title : titles) expected.push_back(title + " - http://shop.example/login");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, listed);
    ASSERT_FALSE(items.empty());
    EXPECT_EQ("Intranet - http://shop.example/login", items.front().text) << "the top folder's passcards come first";

    ASSERT_TRUE(window.StartConfirmed());
    std::string completion = window.Answer(IDOK);
    EXPECT_EQ(0u, completion.find("Convertion process completed!")) << completion;
    EXPECT_EQ("4 / 4", window.CountText());
    const std::pair<std::string, std::string> cardOf[] = {
        {"Intranet", "Intranet.RoboForm"},
        {"Work\\Intranet", "Work - Intranet.RoboForm"},
        {"Work\\Old\\Intranet", "Work - Old - Intranet.RoboForm"},
        {"Пароли\\Сбербанк", "Пароли - Сбербанк.RoboForm"},
    };
    for (const auto& [title, card] : cardOf)
        EXPECT_EQ((std::vector<std::string>{card, "http://shop.example/login", "login=" + title, "password=secret"}),
                  endtoend::SavedCards::Card(card))
            << title;
    std::string last = window.Items().back().text;
    EXPECT_EQ(passcards.PasscardPath(last.substr(0, last.find(" - "))), endtoend::LastPasscard());
}

// A data folder without passcards, one that does not exist and a file where
// the folder should be: no message box, no list, the reason in the list's place.
TEST(Catalogue, AnEmptyListSaysWhyInItsPlace) {
    testsupport::TempDir dir;
    const std::string top = dir.Path().substr(0, dir.Path().size() - 1);
    ASSERT_TRUE(::CreateDirectoryA((dir.Path() + "Empty").c_str(), nullptr));
    dir.Write("Empty\\notes.txt", "URL3:ver1:http://shop.example/login\x01");
    dir.Write("Passcards", "a file");
    const std::pair<std::string, std::string> cases[] = {
        {top + "\\Empty", "No passcards in " + top + "\\Empty"},
        {top + "\\Missing", "The passcards folder " + top + "\\Missing does not exist"},
        {top + "\\Passcards", "The passcards folder " + top + "\\Passcards is a file, not a folder"},
    };
    for (const auto& [folder, reason] : cases) {
        endtoend::RoboFormDataDir roboForm(folder);
        RunningProgram program;
        ASSERT_TRUE(program.Shown()) << folder;
        auto& window = program.Window();
        EXPECT_EQ(nullptr, driver::WaitForMessageBox(window.ProcessId(), 0)) << folder;
        EXPECT_TRUE(window.Items().empty()) << folder;
        EXPECT_FALSE(::IsWindowVisible(window.List())) << folder;
        HWND label = driver::FindChild(window.Window(), "Static", reason);
        ASSERT_NE(nullptr, label) << reason;
        EXPECT_TRUE(::IsWindowVisible(label)) << reason;
        // It takes the whole of the list's place, so the text wraps there at any display scale.
        RECT place, shown;
        ::GetWindowRect(window.List(), &place);
        ::GetWindowRect(label, &shown);
        EXPECT_TRUE(::EqualRect(&place, &shown)) << reason;
        auto accessible = testsupport::AccessibleOf(label);
        ASSERT_TRUE(accessible) << reason;
        EXPECT_EQ(reason, testsupport::ReadAccessible(*accessible.Get(), CHILDID_SELF).name);
    }
}

}  // namespace
