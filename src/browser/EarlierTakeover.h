// Earlier versions of the program took the browser registration over
// machine-wide, through HKEY_CLASSES_ROOT: the default verb of the classes
// "htmlfile", "htmfile", "http" and "https", the machine's Start-menu client,
// and a backup under HKEY_LOCAL_MACHINE. Windows stores a value written through
// HKEY_CLASSES_ROOT in the user's layer of classes where the key exists there,
// new keys in the machine's: a verb may sit in the user's layer while its
// command and the backup are the machine's. One that ended without its restore
// is put back here as far as this user's rights allow.
#pragma once

#include <string>
#include <vector>

#include "toolkit/Registry.h"

namespace browser {

// Puts back what an earlier version left, when it left anything (found by
// reading only): the saved values are written back wherever they still name
// the program, in the user's layer and the machine's. Returns the machine's
// places it could not put back, by their full key names; empty when nothing is
// left there. backupKey is the backup's path, the same under both roots.
std::vector<std::string> RepairEarlierTakeover(const std::string& backupKey, const std::string& appName,
                                               toolkit::Registry& registry);

// Whether an earlier version's takeover is still in the user's layer (a
// default verb or the per-user Start-menu client naming the program), which is
// not this version's to remove. Only reads.
bool EarlierTakeoverInUserLayer(const std::string& backupKey, const std::string& appName,
                                toolkit::Registry& registry);

// What the program tells the user when places are left.
std::string EarlierTakeoverMessage(const std::vector<std::string>& left);

}  // namespace browser
