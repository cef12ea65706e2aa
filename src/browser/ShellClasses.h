// The classes through which the shell of Windows Vista and later opens web
// addresses and local pages, and a class read as Windows merges it: the user's
// own classes over the machine's. HKEY_CLASSES_ROOT shows that merge on Windows
// but only the machine's layer under Wine, so both layers are read here.
#pragma once

#include <string>
#include <vector>

#include "toolkit/Registry.h"

namespace browser {

// Where a class lives in each layer: under HKEY_CURRENT_USER for the user's
// own classes, under HKEY_LOCAL_MACHINE for the machine's.
inline constexpr char kClassesKey[] = "Software\\Classes\\";

// The default value of path below the classes, the user's layer over the
// machine's, with its environment variables expanded as the shell expands them
// (a verb's command is often "%ProgramFiles%\..."). A value that is not text
// raises "Invalid data type for ''".
std::string ReadMergedDefault(const std::string& path, toolkit::Registry& registry);

// Whether names holds name, compared without regard to case as class and verb
// names are by the registry.
bool Listed(const std::vector<std::string>& names, const std::string& name);

// The classes whose default verb decides what opens an http or https address
// or an .htm or .html file, on every Windows from 7 to 11 25H2: "htmlfile",
// "htmfile", "http" and "https", which older Windows and some programs use
// directly, then for each of the four kinds every class that the shell's own
// answer, the user's latest recorded choice or the older one names, else the
// class the extension names or the protocol's own. Each class once, in that
// order; one taken needlessly is put back like the others. The choices are
// only read: Windows protects them.
std::vector<std::string> BrowserClasses(toolkit::Registry& registry);

// The classes through which the shell may open the kind ("http", "https",
// ".htm" or ".html"), the likeliest first: the shell's own answer (Windows 10
// and later), the latest recorded choice, the older one, the association
// registration's answer (which on Wine is the older choice), then the
// extension's class or the protocol's own. Each class once.
std::vector<std::string> ShellClassesOf(const std::string& kind, toolkit::Registry& registry);

}  // namespace browser
