// The program's registration as a web browser, as it looks in any layer of the
// registry: its verb in a class, its Start-menu client, and whether a key still
// names the program. Shared by this version's takeover (in the user's hive) and
// the repair of an earlier version's (machine-wide).
#pragma once

#include <optional>
#include <string>

#include "toolkit/Registry.h"

namespace browser {

inline constexpr char kClientsKey[] = "software\\clients\\startmenuinternet";
// The backup value of the per-user Start-menu client as it was, in this
// version's backup and an earlier version's alike; missing when the user had none.
inline constexpr char kUserMenuInternet[] = "UserMenuInternet";

// Whether a stored value names the program: text, compared without regard to
// case as the registry compares names. A value that is not text names nothing.
bool NamesTheProgram(const std::optional<toolkit::RegistryData>& value, const std::string& appName);
// Whether path opens and its default value names the program. Only reads.
bool StillOurs(toolkit::RegistryCursor& cursor, const std::string& path, const std::string& appName);
// Whether path's default value names the program or path has the program's own subkey. Only reads.
bool NamedOrOwned(toolkit::RegistryCursor& cursor, const std::string& path, const std::string& appName);

// Opens path for writing; a key that cannot be opened so raises as the refused
// write of valueName would, "Failed to set data for '%s'".
void OpenToWrite(toolkit::RegistryCursor& cursor, const std::string& path, toolkit::KeyAccess access,
                 const std::string& valueName);
// Opens path, creating it, and writes its default value; a refusal raises.
void SetDefault(toolkit::RegistryCursor& cursor, const std::string& path, const std::string& value);
// Deletes path's subkey named after the program with everything below it; silent.
void RemoveOwnKey(toolkit::RegistryCursor& cursor, const std::string& path, const std::string& appName);

// The program as a Start-menu client below the cursor's root: its name, icon and command.
void WriteClient(toolkit::RegistryCursor& cursor, const std::string& appName);

// The command line and icon reference registered for the program at programPath.
std::string BrowserCommandLine(const std::string& programPath);
std::string BrowserIconReference(const std::string& programPath);

}  // namespace browser
