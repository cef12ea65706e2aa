// Makes the program the system's default web browser for the length of a
// conversion run and puts the user's registration back afterwards. The saved
// registration lives in a backup key under HKEY_LOCAL_MACHINE that stays in place.
#pragma once

#include "toolkit/Registry.h"

#include <string>

namespace browser {

// What the program passes as base key and application name.
inline constexpr char kProductBaseKey[] = "Software\\Redaviruv";
inline constexpr char kApplicationName[] = "Cardbridge";

// Saves the current registration into the backup key and registers the program.
// False, with nothing changed, when the backup key cannot be opened or created.
// A current value that already names the program (a run that ended without a
// restore) is not saved: the backup keeps the user's registration.
bool TakeOverDefaultBrowser(const std::string& baseKey, const std::string& appName,
                            toolkit::Registry& registry = toolkit::Registry::System());

// Writes the saved registration back and removes the program's own keys.
// False, with nothing changed, when the backup key cannot be opened or created.
bool RestoreDefaultBrowser(const std::string& baseKey, const std::string& appName,
                           toolkit::Registry& registry = toolkit::Registry::System());

// Called by the first copy before its window opens: when an earlier run ended
// with the takeover still (partly) in force, puts back the saved registration
// wherever the program is still registered. Silent; true when it repaired.
bool RepairLeftoverTakeover(const std::string& baseKey, const std::string& appName,
                            toolkit::Registry& registry = toolkit::Registry::System());

// The command line and icon reference registered for the program at programPath.
std::string BrowserCommandLine(const std::string& programPath);
std::string BrowserIconReference(const std::string& programPath);

}  // namespace browser
