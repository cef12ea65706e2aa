// RoboForm's handler of the "GoFill" verb on a passcard file: it notes the
// passcard as the one to fill next and opens its address in the default web
// browser the way Windows does, by the default verb of the address's class.
#include <windows.h>

#include <shellapi.h>

#include <memory>
#include <string>

#include "common/Passcard.h"
#include "common/WorldSettings.h"
#include "toolkit/Handles.h"
#include "toolkit/Text.h"

namespace {

std::string ReadDefaultValue(const std::string& path) {
    toolkit::UniqueRegKey key;
    if (::RegOpenKeyExW(HKEY_CLASSES_ROOT, toolkit::WideText(path).c_str(), 0, KEY_READ, key.put()) != ERROR_SUCCESS)
        return {};
    wchar_t text[2048] = {};
    DWORD size = sizeof text - sizeof text[0];
    if (::RegQueryValueExW(key.get(), nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size) != ERROR_SUCCESS)
        return {};
    return toolkit::NarrowText(text);
}

// Wine's ShellExecute runs "open" for addresses whatever the class's default
// verb is, so the verb is looked up here and its command run directly.
bool OpenInDefaultBrowser(const std::string& address) {
    std::string scheme = address.substr(0, address.find(':'));
    std::string verb = ReadDefaultValue(scheme + "\\shell");
    if (verb.empty()) verb = "open";
    std::string command = ReadDefaultValue(scheme + "\\shell\\" + verb + "\\command");
    if (command.empty()) return false;
    for (size_t at = command.find("%1"); at != std::string::npos; at = command.find("%1", at + address.size()))
        command.replace(at, 2, address);
    std::wstring commandLine = toolkit::WideText(command);
    STARTUPINFOW startup = {sizeof startup};
    PROCESS_INFORMATION process = {};
    if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &process))
        return false;
    toolkit::UniqueKernelHandle processHandle(process.hProcess);
    toolkit::UniqueKernelHandle threadHandle(process.hThread);
    return true;
}

// The passcard's path, whatever its name: the command line is read in UTF-16.
std::string PasscardPathArgument() {
    int count = 0;
    std::unique_ptr<LPWSTR, decltype(&::LocalFree)> arguments(::CommandLineToArgvW(::GetCommandLineW(), &count),
                                                              &::LocalFree);
    return arguments && count >= 2 ? toolkit::NarrowText(arguments.get()[1]) : std::string();
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    std::string path = PasscardPathArgument();
    if (path.empty()) return 2;
    world::Passcard passcard = world::ReadPasscard(path);
    if (passcard.address.empty()) return 3;
    if (!world::WriteSetting("RoboForm", "LastPasscard", path)) return 4;
    return OpenInDefaultBrowser(passcard.address) ? 0 : 5;
}
