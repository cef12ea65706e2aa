// Where a run's takeover of the browser registration shows, read as the program
// sees the registry and, on 64-bit Windows, as a 64-bit program sees it. The
// takeover lives in the user's own layer of classes, which both views share,
// so a 64-bit program that opens a link or an html file starts Cardbridge too;
// nothing of the machine's changes in either view.
#include <gtest/gtest.h>

#include "endtoend/World.h"
#include "support/Process.h"
#include "support/RegistryViews.h"
#include "support/ScratchRegistry.h"

namespace {

using driver::MainWindowDriver;
using driver::WaitUntil;
using testsupport::RegistryValue;

// A string value's bytes as stored, with their terminating zero.
std::string Stored(const std::string& text) {
    return std::string(text.c_str(), text.size() + 1);
}

TEST(RegistryViews, TheUsersClassesAreTakenOverInEveryViewAndAllIsGivenBack) {
    endtoend::PasscardFolder passcards({"Card1", "Card2", "Card3"});
    // No page comes, so no copy the shell started for one is on its way when the window closes.
    endtoend::WorldSetting openNothing("RoboForm", "OpenNothing", 1);
    const std::string machine = endtoend::MachineKeys();
    const std::string registration = endtoend::BrowserRegistration();
    endtoend::RunningProgram program;
    ASSERT_TRUE(program.Shown());
    auto& window = program.Window();

    // The takeover is in force from the start of a run until its restore. Stop
    // offered shows the run begun, so that the Stop below is seen to end it.
    ASSERT_TRUE(window.StartConfirmed());
    ASSERT_TRUE(WaitUntil([&] { return window.CountText() == "0 / 3" && window.StopEnabled(); }))
        << window.CountText();
    const std::string command = "\"" + testsupport::BinPath("cardbridge.exe") + "\" \"%1\"";
    for (const auto& view : testsupport::RegistryViews()) {
        SCOPED_TRACE(view.name);
        for (const char* documentClass : {"htmlfile", "htmfile", "http", "https"}) {
            const std::string shell = std::string("Software\\Classes\\") + documentClass + "\\shell";
            EXPECT_EQ(Stored("Cardbridge"), RegistryValue(HKEY_CURRENT_USER, shell, "", view.access).second)
                << documentClass;
            EXPECT_EQ(Stored(command),
                      RegistryValue(HKEY_CURRENT_USER, shell + "\\Cardbridge\\command", "", view.access).second)
                << documentClass;
        }
    }
    EXPECT_EQ("", endtoend::RegistryChanges(machine, endtoend::MachineKeys()));

    ASSERT_TRUE(window.Press(MainWindowDriver::kStopCommand));
    EXPECT_TRUE(WaitUntil([&] { return window.StartEnabled() && !window.StopEnabled(); }));
    EXPECT_EQ("", endtoend::RegistryChanges(registration, endtoend::BrowserRegistration()));
}

}  // namespace
