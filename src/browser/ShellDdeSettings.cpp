#include "browser/ShellDdeSettings.h"

#include "toolkit/Error.h"

namespace browser {

std::string CutDdeCommandName(const std::string& value) {
    std::string after = value;
    if (auto bracket = value.find('['); bracket != std::string::npos) after = value.substr(bracket + 1);
    auto paren = after.find('(');
    return paren == std::string::npos ? std::string() : after.substr(0, paren);
}

void ReadShellDdeSettings(ShellDdeSettings& settings, toolkit::Registry& registry) {
    struct Row {
        const char* key;
        std::string ShellDdeSettings::*field;
        bool commandName;
    };
    static const Row rows[] = {
        {"htmlfile\\shell\\open\\ddeexec\\application", &ShellDdeSettings::HtmlFileDdeApplication, false},
        {"htmlfile\\shell\\open\\ddeexec\\topic", &ShellDdeSettings::HtmlFileDdeTopic, false},
        {"Folder\\shell\\open\\ddeexec\\application", &ShellDdeSettings::FolderDdeApplication, false},
        {"Folder\\shell\\open\\ddeexec\\topic", &ShellDdeSettings::FolderDdeTopic, false},
        {"Folder\\shell\\open\\ddeexec", &ShellDdeSettings::ViewFolderCommand, true},
        {"Folder\\shell\\explore\\ddeexec", &ShellDdeSettings::ExploreFolderCommand, true},
        {"Directory\\shell\\find\\ddeexec", &ShellDdeSettings::FindFolderCommand, true},
    };
    toolkit::RegistryCursor cursor(HKEY_CLASSES_ROOT, registry);
    try {
        for (const Row& row : rows) {
            std::string value;
            if (cursor.OpenKey(row.key, toolkit::KeyAccess::Read)) value = cursor.ReadString("");
            cursor.CloseKey();
            settings.*row.field = row.commandName ? CutDdeCommandName(value) : value;
        }
    } catch (const toolkit::Error&) {
        // The settings serve only the DDE server; an unreadable row ends the reading unreported.
    }
}

ShellDdeSettings& SharedShellDdeSettings() {
    static ShellDdeSettings settings;
    return settings;
}

}  // namespace browser
