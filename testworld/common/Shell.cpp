#include "common/Shell.h"

#include <algorithm>
#include <optional>

#include "toolkit/Text.h"

namespace world {

namespace {

constexpr char kUrlChoices[] = "Software\\Microsoft\\Windows\\Shell\\Associations\\UrlAssociations\\";
constexpr char kFileChoices[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\";
constexpr char kClasses[] = "Software\\Classes\\";

// A string value; an empty one when the value is there but holds no text,
// nothing when the key or the value is missing. Variables are not expanded:
// the world's commands name their programs in full.
std::optional<std::string> ReadText(HKEY root, const std::string& path, const wchar_t* name) {
    toolkit::UniqueRegKey key;
    if (::RegOpenKeyExW(root, toolkit::WideText(path).c_str(), 0, KEY_QUERY_VALUE, key.put()) != ERROR_SUCCESS)
        return std::nullopt;
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (::RegQueryValueExW(key.get(), name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return std::nullopt;
    if (type != REG_SZ && type != REG_EXPAND_SZ) return std::string();
    std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
    size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    if (::RegQueryValueExW(key.get(), name, nullptr, nullptr, reinterpret_cast<BYTE*>(text.data()), &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    text.resize(text.find(L'\0'));
    return toolkit::NarrowText(text);
}

// A default value of the classes as the shell reads them: a value in the
// user's layer wins over the machine's. HKEY_CLASSES_ROOT would show Wine's
// machine layer only.
std::string ReadClassValue(const std::string& path) {
    if (auto user = ReadText(HKEY_CURRENT_USER, kClasses + path, nullptr)) return *user;
    return ReadText(HKEY_LOCAL_MACHINE, kClasses + path, nullptr).value_or("");
}

std::string Lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

// "http" of "http://...": a scheme is a letter and then letters, digits, "+",
// "-" or ".", two characters at least, so that "C:\..." is a file.
std::string SchemeOf(const std::string& target) {
    size_t colon = target.find(':');
    if (colon == std::string::npos || colon < 2) return {};
    std::string scheme = Lowercase(target.substr(0, colon));
    auto schemeCharacter = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
    };
    bool valid = scheme[0] >= 'a' && scheme[0] <= 'z' && std::all_of(scheme.begin(), scheme.end(), schemeCharacter);
    return valid ? scheme : std::string();
}

// ".html" of "C:\pages\a.html"; empty when the file's name has no dot.
std::string ExtensionOf(const std::string& path) {
    size_t name = path.find_last_of("\\/");
    size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (name != std::string::npos && dot < name)) return {};
    return Lowercase(path.substr(dot));
}

// The choice Windows 11 24H2 and later record wins over the one earlier
// Windows record, which 25H2's Settings leaves naming the browser before.
std::string RecordedChoice(const std::string& key) {
    for (const char* choice : {"\\UserChoiceLatest\\ProgId", "\\UserChoice"})
        if (std::string chosen = ReadText(HKEY_CURRENT_USER, key + choice, L"ProgId").value_or(""); !chosen.empty())
            return chosen;
    return {};
}

}  // namespace

std::string ShellClass(const std::string& target) {
    if (std::string scheme = SchemeOf(target); !scheme.empty()) {
        std::string chosen = RecordedChoice(kUrlChoices + scheme);
        return chosen.empty() ? scheme : chosen;
    }
    std::string extension = ExtensionOf(target);
    if (extension.empty()) return {};
    std::string chosen = RecordedChoice(kFileChoices + extension);
    return chosen.empty() ? ReadClassValue(extension) : chosen;
}

std::string ShellVerb(const std::string& className) {
    std::string verb = ReadClassValue(className + "\\shell");
    return verb.empty() ? "open" : verb;
}

std::string VerbCommand(const std::string& className) {
    return ReadClassValue(className + "\\shell\\" + ShellVerb(className) + "\\command");
}

std::string ShellCommand(const std::string& target) {
    std::string openedClass = ShellClass(target);
    if (openedClass.empty()) return {};
    std::string command = VerbCommand(openedClass);
    // Past each replacement, so that a "%1" inside the target stays as it is.
    for (size_t at = command.find("%1"); at != std::string::npos; at = command.find("%1", at + target.size()))
        command.replace(at, 2, target);
    return command;
}

toolkit::UniqueKernelHandle ShellOpen(const std::string& target) {
    std::string command = ShellCommand(target);
    if (command.empty()) return {};
    std::wstring commandLine = toolkit::WideText(command);
    STARTUPINFOW startup = {sizeof startup};
    PROCESS_INFORMATION process = {};
    if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &process))
        return {};
    toolkit::UniqueKernelHandle thread(process.hThread);
    return toolkit::UniqueKernelHandle(process.hProcess);
}

}  // namespace world
