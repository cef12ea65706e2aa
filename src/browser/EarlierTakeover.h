// Earlier versions of the program took the browser registration over
// machine-wide: the default verb of the machine's classes "htmlfile",
// "htmfile", "http" and "https", the machine's Start-menu client, and a backup
// under HKEY_LOCAL_MACHINE. One that ended without its restore is put back here
// as far as this user's rights allow.
#pragma once

#include <string>
#include <vector>

#include "toolkit/Registry.h"

namespace browser {

// Puts back what an earlier version left, when it left anything (found by
// reading only), and returns the places it could not put back, by their full
// key names; empty when nothing is left. backupKey is the backup's path, the
// same under both roots.
std::vector<std::string> RepairEarlierTakeover(const std::string& backupKey, const std::string& appName,
                                               toolkit::Registry& registry);

// What the program tells the user when places are left.
std::string EarlierTakeoverMessage(const std::vector<std::string>& left);

}  // namespace browser
