// The program's registration as a web browser, as it looks in any layer of the
// registry: its verb in a class, its Start-menu client, and whether a key still
// names the program. Shared by this version's takeover (in the user's hive) and
// the repair of an earlier version's (machine-wide).
#pragma once

#include <string>

#include "toolkit/Registry.h"

namespace browser {

inline constexpr char kClientsKey[] = "software\\clients\\startmenuinternet";
// The backup value of the per-user Start-menu client as it was, in this
// version's backup and an earlier version's alike; missing when the user had none.
inline constexpr char kUserMenuInternet[] = "UserMenuInternet";

// Where this version's backup (under HKEY_CURRENT_USER, at backupKey) records
// a class before the takeover names the program in it.
std::string ClassRecordKey(const std::string& backupKey, const std::string& name);

// Whether path opens and its default value names the program; a value that is
// not text names nothing. Only reads.
bool StillOurs(toolkit::RegistryCursor& cursor, const std::string& path, const std::string& appName);
// Whether path's default value names the program or path has the program's own subkey. Only reads.
bool NamedOrOwned(toolkit::RegistryCursor& cursor, const std::string& path, const std::string& appName);

// Opens path, creating it, and writes its default value.
void SetDefault(toolkit::RegistryCursor& cursor, const std::string& path, const std::string& value);
// Deletes path's subkey named after the program with everything below it.
void RemoveOwnKey(toolkit::RegistryCursor& cursor, const std::string& path, const std::string& appName);

// The program as a Start-menu client below the cursor's root: its name, icon and command.
void WriteClient(toolkit::RegistryCursor& cursor, const std::string& appName);

}  // namespace browser
