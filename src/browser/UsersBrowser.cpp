#include "browser/UsersBrowser.h"

#include <shlwapi.h>
#include <windows.h>

#include "browser/BrowserRegistration.h"
#include "browser/ClassRecord.h"
#include "browser/DefaultBrowser.h"
#include "browser/LinkKind.h"
#include "browser/ShellClasses.h"
#include "toolkit/Error.h"
#include "toolkit/Handles.h"
#include "toolkit/ModulePath.h"
#include "toolkit/Text.h"

namespace browser {

namespace {

using toolkit::KeyAccess;
using toolkit::RegistryCursor;
using toolkit::RegistryData;

// A stored default verb as the shell takes it: text that is not empty, and
// never the program's own, which only a takeover writes.
std::optional<std::string> VerbOf(const std::optional<RegistryData>& stored) {
    std::optional<std::string> verb = toolkit::TextOf(stored);
    if (!verb || verb->empty() || NamesTheProgram(stored, kApplicationName)) return std::nullopt;
    return verb;
}

// The default value of the class's shell key in one layer.
std::optional<RegistryData> StoredVerb(HKEY layer, const std::string& className, toolkit::Registry& registry) {
    RegistryCursor cursor(layer, registry);
    if (!cursor.OpenKey(kClassesKey + className + "\\shell", KeyAccess::Read)) return std::nullopt;
    return cursor.ReadData("");
}

// The default verb the user had: the user's layer's as the takeover recorded
// it while one is in force (or left its record behind), else as it stands;
// else the machine's; else the shell's own "open".
std::string UsersVerb(const std::string& className, toolkit::Registry& registry) {
    const std::optional<ClassRecord> record =
        ReadClassRecord(TakeoverBackupKey(kProductBaseKey, kApplicationName), className, registry);
    std::optional<std::string> verb =
        VerbOf(record ? record->verb : StoredVerb(HKEY_CURRENT_USER, className, registry));
    if (!verb) verb = VerbOf(StoredVerb(HKEY_LOCAL_MACHINE, className, registry));
    return verb.value_or("open");
}

// The verb's command, the user's layer over the machine's; empty when neither
// holds one that can be read as text.
std::string VerbCommand(const std::string& className, const std::string& verb, toolkit::Registry& registry) {
    try {
        return ReadMergedDefault(className + "\\shell\\" + verb + "\\command", registry);
    } catch (const toolkit::Error&) {
        // A command that is no text starts nothing, for the shell either.
        return {};
    }
}

// Whether the command would start this program: opening a link with it could
// start one copy after another.
bool StartsThisProgram(const std::string& command) {
    const std::wstring wideCommand = toolkit::WideText(command);
    const std::wstring program = toolkit::WideText(toolkit::ModulePath());
    return ::StrStrIW(wideCommand.c_str(), program.c_str()) != nullptr;
}

}  // namespace

std::optional<std::string> UsersBrowserCommand(const std::string& kind, toolkit::Registry& registry) {
    for (const std::string& className : ShellClassesOf(kind, registry)) {
        const std::string command = VerbCommand(className, UsersVerb(className, registry), registry);
        if (!command.empty() && !StartsThisProgram(command)) return command;
    }
    return std::nullopt;
}

std::string CommandLineFor(const std::string& command, const std::string& address) {
    std::string line;
    for (size_t at = 0; at < command.size(); ++at) {
        const char next = at + 1 < command.size() ? command[at + 1] : '\0';
        if (command[at] == '%' && (next == '1' || next == 'L' || next == 'l')) {
            line += address;
            ++at;
        } else {
            line += command[at];
        }
    }
    return line;
}

bool OpenWithUsersBrowser(const std::string& address, toolkit::Registry& registry) {
    const std::optional<std::string> kind = LinkKindOf(address);
    if (!kind) return false;
    const std::optional<std::string> command = UsersBrowserCommand(*kind, registry);
    if (!command) return false;
    std::wstring commandLine = toolkit::WideText(CommandLineFor(*command, address));
    STARTUPINFOW startup{sizeof startup};
    PROCESS_INFORMATION started{};
    if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &started))
        return false;
    toolkit::UniqueKernelHandle process(started.hProcess);
    toolkit::UniqueKernelHandle thread(started.hThread);
    return true;
}

}  // namespace browser
