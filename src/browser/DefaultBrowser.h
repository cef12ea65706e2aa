// Makes the program the system's default web browser for the length of a
// conversion run and puts the user's registration back afterwards. The saved
// registration lives in a backup key under HKEY_LOCAL_MACHINE that stays in place.
#pragma once

#include "toolkit/Handles.h"
#include "toolkit/Registry.h"

#include <string>

namespace browser {

// What the program passes as base key and application name.
inline constexpr char kProductBaseKey[] = "Software\\Redaviruv";
inline constexpr char kApplicationName[] = "Cardbridge";

// Saves the current registration into the backup key and registers the program.
// False, with nothing changed, when the backup key cannot be opened or created.
// A current value that already names the program (a run that ended without a
// restore) is not saved: the backup keeps the user's registration. A step that
// raises has what the takeover changed put back before its error goes on.
bool TakeOverDefaultBrowser(const std::string& baseKey, const std::string& appName,
                            toolkit::Registry& registry = toolkit::Registry::System());

// Puts the saved registration back wherever it still names the program and
// removes the program's own keys; what the user or another program chose since
// the takeover stays. Creates nothing. A saved value that is missing or cannot
// be read gives way to the class's usual one. False when there is no backup key.
bool RestoreDefaultBrowser(const std::string& baseKey, const std::string& appName,
                           toolkit::Registry& registry = toolkit::Registry::System());

// Called by the first copy before its window opens: when an earlier run ended
// with the takeover still (partly) in force, restores it. Skipped while a copy
// in any session holds its takeover. Silent; true when it repaired.
bool RepairLeftoverTakeover(const std::string& baseKey, const std::string& appName,
                            toolkit::Registry& registry = toolkit::Registry::System());

// The program's takeover for one run. While in force it owns a machine-wide
// mutex, so that a copy starting in another session does not repair it away.
class DefaultBrowserTakeover {
public:
    explicit DefaultBrowserTakeover(toolkit::Registry& registry = toolkit::Registry::System()) : registry_(registry) {}

    // Takes the registration over; not in force when the backup key cannot be
    // written. An error is raised after the changes were put back.
    void Begin();
    // Restores the registration when in force. The takeover has ended also when
    // the restore raises: what it could not put back, the next start repairs.
    void End();
    bool InForce() const { return inForce_; }

private:
    toolkit::Registry& registry_;
    toolkit::UniqueOwnedMutex lock_;
    bool inForce_ = false;
};

// The command line and icon reference registered for the program at programPath.
std::string BrowserCommandLine(const std::string& programPath);
std::string BrowserIconReference(const std::string& programPath);

}  // namespace browser
