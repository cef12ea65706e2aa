// RoboForm's "GoFill" verb as the world has it, run as the shell runs it on a
// passcard: it notes the passcard and opens its address through the world's
// shell, in the user's own browser where that is the user's choice; told to,
// it opens nothing.
#include <gtest/gtest.h>

#include "endtoend/World.h"
#include "support/Process.h"
#include "support/ScratchRegistry.h"
#include "support/World.h"
#include "testworld/common/UserBrowserNotes.h"

namespace {

constexpr char kHttpChoices[] = "Software\\Microsoft\\Windows\\Shell\\Associations\\UrlAssociations\\http";

TEST(RoboFormVerb, NotesThePasscardAndOpensItsAddressInTheChosenBrowserUnlessToldToOpenNothing) {
    endtoend::PasscardFolder passcards({"Shop"});
    const std::string passcard = passcards.PasscardPath("Shop");
    // Chosen as Windows 11 25H2 records it, over the browser the user had before.
    endtoend::RemovedKey choices(HKEY_CURRENT_USER, kHttpChoices);
    testsupport::SetRegistryString(HKEY_CURRENT_USER, std::string(kHttpChoices) + "\\UserChoiceLatest\\ProgId",
                                   "ProgId", "CardbridgeWorld.BrowserURL");
    testsupport::SetRegistryString(HKEY_CURRENT_USER, std::string(kHttpChoices) + "\\UserChoice", "ProgId",
                                   "CardbridgeWorld.OlderURL");
    world::ClearOpenedAddresses();
    // Opening nothing first: had it opened, its address would be noted beside the second one.
    for (DWORD openNothing : {1, 0}) {
        SCOPED_TRACE("OpenNothing " + std::to_string(openNothing));
        endtoend::WorldSetting lastPasscard("RoboForm", "LastPasscard", std::string());
        endtoend::WorldSetting opensNothing("RoboForm", "OpenNothing", openNothing);
        testsupport::ChildProcess verb("\"" + testsupport::BinPath("roboform_gofill.exe") + "\" \"" + passcard + "\"");
        ASSERT_TRUE(verb.Wait(driver::kDeadline));
        EXPECT_EQ(0u, verb.ExitCode());
        EXPECT_EQ(passcard,
                  testsupport::RegistryString(HKEY_CURRENT_USER, testsupport::WorldKey("RoboForm"), "LastPasscard"));
    }
    EXPECT_TRUE(driver::WaitUntil([] { return !world::OpenedAddresses().empty(); }));
    EXPECT_EQ(std::vector<std::string>{"http://shop.example/login"}, world::OpenedAddresses());
    world::ClearOpenedAddresses();
}

}  // namespace
