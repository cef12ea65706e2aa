#include "browser/ShellClasses.h"

#include <windows.h>

#include "toolkit/Error.h"
#include "toolkit/Text.h"

namespace browser {

namespace {

using toolkit::KeyAccess;
using toolkit::RegistryCursor;

constexpr const char* kClassicClasses[] = {"htmlfile", "htmfile", "http", "https"};

struct Kind {
    const char* name;  // the protocol or the extension
    bool isFile;
};
constexpr Kind kKinds[] = {{"http", false}, {"https", false}, {".htm", true}, {".html", true}};

constexpr char kUrlChoices[] = "Software\\Microsoft\\Windows\\Shell\\Associations\\UrlAssociations\\";
constexpr char kFileChoices[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\";

// A value's text, or empty when the key or the value is missing or not text:
// a damaged choice names no class, as it does for the shell.
std::string ReadTextOrNothing(HKEY root, const std::string& path, const std::string& name,
                              toolkit::Registry& registry) {
    RegistryCursor cursor(root, registry);
    if (!cursor.OpenKey(path, KeyAccess::Read)) return {};
    try {
        return cursor.ReadString(name);
    } catch (const toolkit::Error&) {
        return {};
    }
}

std::string ClassOf(const Kind& kind, toolkit::Registry& registry) {
    const std::string choice = (kind.isFile ? kFileChoices : kUrlChoices) + std::string(kind.name) + "\\UserChoice";
    std::string name = ReadTextOrNothing(HKEY_CURRENT_USER, choice, "ProgId", registry);
    if (!name.empty()) return name;
    if (!kind.isFile) return kind.name;
    try {
        return ReadMergedDefault(kind.name, registry);
    } catch (const toolkit::Error&) {
        return {};
    }
}

// A class name is one key of at most 255 characters: a choice that names a
// path, nothing or more than a key can hold names no class.
bool NamesAKey(const std::string& name) {
    return !name.empty() && name.find('\\') == std::string::npos && toolkit::WideText(name).size() <= 255;
}

bool Listed(const std::vector<std::string>& classes, const std::string& name) {
    for (const std::string& listed : classes)
        if (::lstrcmpiA(listed.c_str(), name.c_str()) == 0) return true;
    return false;
}

}  // namespace

std::string ReadMergedDefault(const std::string& path, toolkit::Registry& registry) {
    for (HKEY layer : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        RegistryCursor cursor(layer, registry);
        if (cursor.OpenKey(kClassesKey + path, KeyAccess::Read) && cursor.HasValue("")) return cursor.ReadString("");
    }
    return {};
}

std::vector<std::string> BrowserClasses(toolkit::Registry& registry) {
    std::vector<std::string> classes(std::begin(kClassicClasses), std::end(kClassicClasses));
    for (const Kind& kind : kKinds) {
        std::string name = ClassOf(kind, registry);
        if (NamesAKey(name) && !Listed(classes, name)) classes.push_back(name);
    }
    return classes;
}

}  // namespace browser
