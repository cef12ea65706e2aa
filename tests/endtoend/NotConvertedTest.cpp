// Passcards a run cannot convert do not hold it: an ftp passcard is reported at
// once, one whose page never comes when its time-out ends the wait, and the run
// converts the rest and completes, naming both with their reasons.
#include <gtest/gtest.h>

#include "endtoend/World.h"

namespace {

using driver::WaitUntil;

TEST(NotConverted, AnFtpPasscardAndAPageThatNeverComesAreReportedWithTheirReasons) {
    testsupport::TempDir dir;
    // One ftp passcard and two that share Shop's address, so the stall below must come from the
    // file, not from the address.
    const std::pair<const char*, const char*> passcards[] = {{"Files", "ftp://files.example/"},
                                                             {"Shop", "http://shop.example/login"},
                                                             {"Stalled", "http://shop.example/login"}};
    for (auto [title, address] : passcards)
        dir.Write(std::string(title) + ".rfp", std::string("URL3:ver1:") + address + "\x01\r\nlogin=" + title + "\r\n");
    endtoend::RoboFormDataDir roboForm(dir.Path().substr(0, dir.Path().size() - 1));
    // Only the Stalled.rfp passcard's page is held back; Shop, at the same address, still gets its
    // page.
    endtoend::WorldSetting stalls("RoboForm", "OpenNothingFor", "Stalled.rfp");
    endtoend::SavedCards cards;
    // Snapshot taken before the run, so the last check can show that completing the run restored
    // the registration.
    const std::string registration = endtoend::BrowserRegistration();
    endtoend::RunningProgram program;
    ASSERT_TRUE(program.Shown());
    auto& window = program.Window();
    // Read before Start, so this list order can build the expected message below.
    const auto items = window.Items();
    ASSERT_EQ(3u, items.size());

    // GetTickCount's DWORD subtraction stays right even if the counter wraps during the wait.
    const DWORD pressed = ::GetTickCount();
    ASSERT_TRUE(window.StartConfirmed());
    // The page time-out plus the usual deadline, because completion can come only after Stalled's
    // wait has ended.
    HWND completion = driver::WaitForMessageBox(window.ProcessId(), endtoend::kPageTimeout + driver::kDeadline);
    ASSERT_NE(nullptr, completion);
    EXPECT_GE(::GetTickCount() - pressed, endtoend::kPageTimeout) << "the wait for the page ended early";
    // In list order, which is the order the run took them in.
    std::string notConverted;
    // Shop adds nothing. With the list Files, Shop, Stalled this gives "\r\nFiles: its address is
    // not a web page\r\nStalled: its page never arrived".
    for (const auto& item : items) {
        if (item.text.starts_with("Files - ")) notConverted += "\r\nFiles: its address is not a web page";
        if (item.text.starts_with("Stalled - ")) notConverted += "\r\nStalled: its page never arrived";
    }
    EXPECT_EQ(endtoend::Completed("1 of 3 passcards converted.\r\nNot converted:" + notConverted),
              driver::MessageBoxText(completion));
    ASSERT_TRUE(driver::AnswerMessageBox(completion, IDOK));

    EXPECT_EQ("3 / 3", window.CountText());
    // For Shop, enabled && checked must be false; for Files and Stalled, both must be true.
    for (const auto& item : window.Items())
        EXPECT_EQ(!item.text.starts_with("Shop - "), item.enabled && item.checked)
            << item.text << ": only the converted passcard is greyed; the others stay selected";
    EXPECT_EQ((std::vector<std::string>{"Shop.RoboForm", "http://shop.example/login", "login=Shop"}),
              endtoend::SavedCards::Card("Shop.RoboForm"));
    // A failed passcard leaves no saved card.
    EXPECT_TRUE(endtoend::SavedCards::Card("Stalled.RoboForm").empty());
    EXPECT_TRUE(endtoend::SavedCards::Card("Files.RoboForm").empty());
    EXPECT_TRUE(WaitUntil([&] { return window.StartEnabled() && !window.StopEnabled(); }));
    EXPECT_EQ("", endtoend::RegistryChanges(registration, endtoend::BrowserRegistration()));
}

}  // namespace
