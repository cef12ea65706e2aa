#include <gtest/gtest.h>

#include "browser/BrowserTestSupport.h"
#include "catalogue/RoboForm.h"
#include "support/ScratchRegistry.h"
#include "support/World.h"

namespace {

constexpr char kScheme[] = "cardbridge-verbtest";
constexpr char kSchemeKey[] = "Software\\Classes\\cardbridge-verbtest";

// An address class of the prefix whose default verb is not "open", each verb
// noting in the registry that it ran and with what.
class AddressClass {
public:
    AddressClass() {
        std::string recorder =
            "C:\\windows\\system32\\reg.exe add HKCU\\" + testsupport::WorldKey("Test") + " /v Opened /f /d ";
        testsupport::SetRegistryString(HKEY_LOCAL_MACHINE, std::string(kSchemeKey) + "\\shell", "", "fill");
        testsupport::SetRegistryString(HKEY_LOCAL_MACHINE, std::string(kSchemeKey) + "\\shell\\fill\\command", "",
                                       recorder + "\"%1\"");
        testsupport::SetRegistryString(HKEY_LOCAL_MACHINE, std::string(kSchemeKey) + "\\shell\\open\\command", "",
                                       recorder + "\"open verb: %1\"");
    }
    ~AddressClass() { ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, kSchemeKey); }
};

std::string WorldValue(const char* subkey, const char* name) {
    return testsupport::RegistryString(HKEY_CURRENT_USER, testsupport::WorldKey(subkey), name);
}

// Waits, as long as a slow machine may need, for another process to set a value.
std::string AwaitWorldValue(const char* subkey, const char* name) {
    for (int tries = 0; tries < 600 && WorldValue(subkey, name).empty(); ++tries) ::Sleep(50);
    return WorldValue(subkey, name);
}

// Passcards named in ANSI and in other languages alike.
TEST(RoboFormVerb, ShellHandsThePasscardToRoboFormWhichOpensItsAddress) {
    AddressClass addressClass;
    ::RegDeleteTreeA(HKEY_CURRENT_USER, testsupport::WorldKey("RoboForm").c_str());
    const std::string address = std::string(kScheme) + "://login.example.org/sign-in";
    for (const std::string path :
         {"C:\\CardbridgeWorld\\Verb Test\\My Card.rfp", "C:\\CardbridgeWorld\\Проверка\\Сбербанк 微博 Ωmega.rfp"}) {
        ::RegDeleteTreeA(HKEY_CURRENT_USER, testsupport::WorldKey("Test").c_str());
        testsupport::WriteFileText(path, "URL3:ver1:" + address + "\x01\r\nuser=alice\r\n");

        catalogue::ShellGoFill(path);

        EXPECT_EQ(address, AwaitWorldValue("Test", "Opened")) << "opened by the default verb: " << path;
        EXPECT_EQ(path, WorldValue("RoboForm", "LastPasscard"));
    }
    ::RegDeleteTreeA(HKEY_CURRENT_USER, testsupport::WorldKey("Test").c_str());
}

// The run reports a passcard whose verb cannot start; the shell says nothing
// itself, as its error box would hold the run until someone answered it.
TEST(RoboFormVerb, AVerbThatCannotStartFailsWithoutTheShellsErrorBox) {
    const std::string noVerb = "C:\\CardbridgeWorld\\Verb Test\\notes.txt";
    testsupport::WriteFileText(noVerb, "not a passcard\r\n");
    for (const std::string& path : {std::string("C:\\CardbridgeWorld\\Verb Test\\Gone.rfp"), noVerb}) {
        SCOPED_TRACE(path);
        browsertest::MessageBoxCatcher boxes;
        EXPECT_FALSE(catalogue::ShellGoFill(path));
        EXPECT_EQ(std::vector<std::string>{}, boxes.Texts());
    }
}

}  // namespace
