#include "browser/ShellClasses.h"

#include <windows.h>

#include "browser/ShellAnswers.h"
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
    return toolkit::TextOf(cursor.ReadData(name)).value_or("");
}

// The choices recorded for the kind: the one Windows 11 24H2 and later record,
// which their shell prefers, then the one earlier Windows record, which 25H2's
// Settings no longer writes, so that it may name the browser the user had
// before. Empty where none is recorded.
std::vector<std::string> RecordedChoices(const Kind& kind, toolkit::Registry& registry) {
    const std::string choices = (kind.isFile ? kFileChoices : kUrlChoices) + std::string(kind.name);
    std::vector<std::string> classes;
    for (const char* choice : {"\\UserChoiceLatest\\ProgId", "\\UserChoice"})
        if (std::string name = ReadTextOrNothing(HKEY_CURRENT_USER, choices + choice, "ProgId", registry);
            !name.empty())
            classes.push_back(std::move(name));
    return classes;
}

// Without a recorded choice: the protocol's own class, or the class the
// extension names; empty when the extension names none.
std::string OwnClass(const Kind& kind, toolkit::Registry& registry) {
    if (!kind.isFile) return kind.name;
    try {
        return ReadMergedDefault(kind.name, registry);
    } catch (const toolkit::Error&) {
        // An extension whose class is not text names none, as for the shell.
        return {};
    }
}

// The classes that may decide what opens the kind: the shell's own answers,
// then the recorded choices, and without one, the kind's own class. The
// shell's answer is not enough alone: Wine's reads the older choice only, and
// the extension's class from the machine's layer only.
std::vector<std::string> ClassesOf(const Kind& kind, toolkit::Registry& registry) {
    std::vector<std::string> classes = ShellAnswers(kind.name, kind.isFile);
    const std::vector<std::string> chosen = RecordedChoices(kind, registry);
    classes.insert(classes.end(), chosen.begin(), chosen.end());
    if (chosen.empty()) classes.push_back(OwnClass(kind, registry));
    return classes;
}

// A class name is one key of at most 255 characters: a choice that names a
// path, nothing or more than a key can hold names no class.
bool NamesAKey(const std::string& name) {
    return !name.empty() && name.find('\\') == std::string::npos && toolkit::WideText(name).size() <= 255;
}

// Adds name to classes when it names a class and is not listed yet.
void AddClass(std::vector<std::string>& classes, std::string name) {
    if (NamesAKey(name) && !Listed(classes, name)) classes.push_back(std::move(name));
}

}  // namespace

std::string ReadMergedDefault(const std::string& path, toolkit::Registry& registry) {
    for (HKEY layer : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        RegistryCursor cursor(layer, registry);
        if (cursor.OpenKey(kClassesKey + path, KeyAccess::Read) && cursor.HasValue(""))
            return cursor.ReadExpandedString("");
    }
    return {};
}

bool Listed(const std::vector<std::string>& names, const std::string& name) {
    for (const std::string& listed : names)
        if (::lstrcmpiA(listed.c_str(), name.c_str()) == 0) return true;
    return false;
}

std::vector<std::string> ShellClassesOf(const std::string& kindName, toolkit::Registry& registry) {
    const Kind kind{kindName.c_str(), kindName.rfind('.', 0) == 0};
    std::vector<std::string> classes;
    AddClass(classes, AssocClassAnswer(kind.name, kind.isFile));
    for (std::string& name : RecordedChoices(kind, registry)) AddClass(classes, std::move(name));
    AddClass(classes, RegistrationClassAnswer(kind.name, kind.isFile));
    AddClass(classes, OwnClass(kind, registry));
    return classes;
}

std::vector<std::string> BrowserClasses(toolkit::Registry& registry) {
    std::vector<std::string> classes(std::begin(kClassicClasses), std::end(kClassicClasses));
    for (const Kind& kind : kKinds)
        for (std::string& name : ClassesOf(kind, registry)) AddClass(classes, std::move(name));
    return classes;
}

}  // namespace browser
