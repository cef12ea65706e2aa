// Makes the program the user's default web browser for the length of a
// conversion run and puts the user's registration back afterwards. Everything
// lives in the user's own hive: the program's verb in the user's classes, the
// per-user Start-menu client, and the backup under HKEY_CURRENT_USER. A run
// needs no administrator rights and changes nothing for other users.
#pragma once

#include <string>
#include <vector>

#include "toolkit/Handles.h"
#include "toolkit/Registry.h"

namespace browser {

// What the program passes as base key and application name.
inline constexpr char kProductBaseKey[] = "Software\\Redaviruv";
inline constexpr char kApplicationName[] = "Cardbridge";

// Where the takeover keeps its backup, below HKEY_CURRENT_USER.
std::string TakeoverBackupKey(const std::string& baseKey, const std::string& appName);

// Records in the backup what the user's layer holds of every class the shell
// opens addresses and local pages with, then makes the program's verb their
// default in the user's layer, and takes over the per-user Start-menu client
// where the user has one. False, with nothing changed, when the backup key
// cannot be opened or created. A class still recorded by a run that ended
// without its restore keeps its record. A step that raises has what the
// takeover changed put back before its error goes on.
bool TakeOverDefaultBrowser(const std::string& baseKey, const std::string& appName,
                            toolkit::Registry& registry = toolkit::Registry::System());

// Puts the user's layer back as the backup recorded it, wherever it still names
// the program, removes what the takeover created and then the records; what the
// user or another program chose since the takeover stays. False when there is
// no backup key.
bool RestoreDefaultBrowser(const std::string& baseKey, const std::string& appName,
                           toolkit::Registry& registry = toolkit::Registry::System());

// Called by the first copy before its window opens: puts back a takeover left
// by an interrupted run, of this version (in the user's hive) or of an earlier
// one (machine-wide, some of its verbs in the user's layer where Windows put
// them). Skipped while another copy of this user holds its takeover. Returns the machine-wide places that could not be put back (a
// standard user may not write them); empty otherwise.
std::vector<std::string> RepairLeftoverTakeover(const std::string& baseKey, const std::string& appName,
                                                toolkit::Registry& registry = toolkit::Registry::System());

// The program's takeover for one run. While in force it owns this user's
// takeover mutex, so that a copy starting in another session of the user does
// not repair it away.
class DefaultBrowserTakeover {
public:
    explicit DefaultBrowserTakeover(toolkit::Registry& registry = toolkit::Registry::System()) : registry_(registry) {}

    // Takes the registration over; not in force when the backup key cannot be
    // written. An error is raised after the changes were put back.
    void Begin();
    // Restores the registration when in force. The takeover has ended also when
    // the restore raises: what it could not put back, the next start repairs.
    void End();

private:
    toolkit::Registry& registry_;
    toolkit::UniqueOwnedMutex lock_;
    bool inForce_ = false;
};

}  // namespace browser
