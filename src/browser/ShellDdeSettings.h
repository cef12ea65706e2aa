// The shell's DDE registration for HTML files, folders and directories, as the
// host's DDE server would answer it: read at every construction of a host,
// never written.
#pragma once

#include <string>

#include "toolkit/Registry.h"

namespace browser {

struct ShellDdeSettings {
    std::string HtmlFileDdeApplication;
    std::string HtmlFileDdeTopic;
    std::string FolderDdeApplication;
    std::string FolderDdeTopic;
    std::string ViewFolderCommand;
    std::string ExploreFolderCommand;
    std::string FindFolderCommand;
};

// The command name of a ddeexec value: what follows the first "[" (the whole
// value without one) up to its first "(" (empty without one).
std::string CutDdeCommandName(const std::string& value);

// Reads the seven rows under HKEY_CLASSES_ROOT. A key that does not open reads
// as empty; a value of another type than text ends the reading silently, the
// rows read so far keeping their values.
void ReadShellDdeSettings(ShellDdeSettings& settings, toolkit::Registry& registry = toolkit::Registry::System());

// The settings shared by every host of the process.
ShellDdeSettings& SharedShellDdeSettings();

}  // namespace browser
