// Where a run's takeover of the browser registration shows, read as the program
// sees the registry and, on 64-bit Windows, as a 64-bit program sees it. The
// document classes are shared by both views, so a 64-bit program that opens a
// link or an html file starts Cardbridge too. The machine-wide Start-menu client
// and the backup are written into the program's own view, on 64-bit Windows the
// 32-bit one, where WoW64 redirects them: a 64-bit program sees neither.
#include <gtest/gtest.h>

#include "endtoend/World.h"
#include "support/Process.h"
#include "support/RegistrySnapshot.h"
#include "support/RegistryViews.h"
#include "support/ScratchRegistry.h"

namespace {

using driver::MainWindowDriver;
using driver::WaitUntil;
using endtoend::kStartMenuClientsKey;
using testsupport::RegistryValue;

constexpr char kBackupKey[] = "Software\\Redaviruv\\Cardbridge\\DefaultSettings";

// A string value's bytes as stored, with their terminating zero.
std::string Stored(const std::string& text) {
    return std::string(text.c_str(), text.size() + 1);
}

TEST(RegistryViews, TheClassesAreTakenOverInEveryViewTheClientAndBackupInTheProgramsOwnAndAllIsGivenBack) {
    endtoend::PasscardFolder passcards({"Card1", "Card2", "Card3"});
    const std::string registration = endtoend::BrowserRegistration();
    // On 32-bit Windows there is no other view, and this reads the program's own.
    const std::string sixtyFourBitClients =
        testsupport::RegistryTreeText(HKEY_LOCAL_MACHINE, kStartMenuClientsKey, KEY_WOW64_64KEY);
    endtoend::RunningProgram program;
    ASSERT_TRUE(program.Shown());
    auto& window = program.Window();

    // The takeover is in force from the start of a run until its restore. Stop
    // offered shows the run begun, so that the Stop below is seen to end it.
    ASSERT_TRUE(window.StartConfirmed());
    ASSERT_TRUE(WaitUntil([&] { return window.CountText() == "0 / 3" && window.StopEnabled(); }, 5000))
        << window.CountText();
    const std::string command = "\"" + testsupport::BinPath("cardbridge.exe") + "\" \"%1\"";
    for (const auto& view : testsupport::RegistryViews()) {
        SCOPED_TRACE(view.name);
        for (const char* documentClass : endtoend::kDocumentClasses) {
            const std::string shell = std::string(documentClass) + "\\shell";
            EXPECT_EQ(Stored("Cardbridge"), RegistryValue(HKEY_CLASSES_ROOT, shell, "", view.access).second)
                << documentClass;
            EXPECT_EQ(Stored(command),
                      RegistryValue(HKEY_CLASSES_ROOT, shell + "\\Cardbridge\\command", "", view.access).second)
                << documentClass;
        }
    }
    EXPECT_EQ(Stored("Cardbridge"), RegistryValue(HKEY_LOCAL_MACHINE, kStartMenuClientsKey, "").second);
    EXPECT_TRUE(testsupport::RegistryKeyExists(HKEY_LOCAL_MACHINE, kBackupKey));
    if (testsupport::UnderWow64()) {
        EXPECT_EQ(sixtyFourBitClients,
                  testsupport::RegistryTreeText(HKEY_LOCAL_MACHINE, kStartMenuClientsKey, KEY_WOW64_64KEY));
        EXPECT_FALSE(testsupport::RegistryKeyExists(HKEY_LOCAL_MACHINE, kBackupKey, KEY_WOW64_64KEY));
    }

    window.Press(MainWindowDriver::kStopCommand);
    EXPECT_TRUE(WaitUntil([&] { return window.StartEnabled() && !window.StopEnabled(); }, 5000));
    EXPECT_EQ(registration, endtoend::BrowserRegistration());
}

}  // namespace
