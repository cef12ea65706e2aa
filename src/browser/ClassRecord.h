// A class's record in the takeover's backup: what the user's layer held of the
// class before the takeover changed it. Each record is a subkey of the backup
// named after its class, holding the default verb as the user's layer stored
// it ("Verb", missing when the user had none) and how much of the class the
// user's layer held ("Existed", a DWORD). "Existed" is written last: a record
// without it was never finished.
#pragma once

#include <optional>
#include <string>

#include "toolkit/Registry.h"

namespace browser {

// How much of a class the user's layer held; the stored values of "Existed".
enum class HeldKeys : DWORD { None = 0, ClassKey = 1, ShellKey = 2 };

struct ClassRecord {
    // The user's default verb as stored; nothing when they had none. Only text
    // is a verb: the shell reads nothing else.
    std::optional<toolkit::RegistryData> verb;
    // Nothing when the record never said it or says it no more.
    std::optional<HeldKeys> held;

    // Whether the user's layer is known to have held the class's shell key, or
    // its class key: what is not known held and is left empty goes at the restore.
    bool HeldShellKey() const { return held == HeldKeys::ShellKey; }
    bool HeldClassKey() const { return held.has_value() && *held != HeldKeys::None; }
};

// Where the backup at backupKey (below HKEY_CURRENT_USER) records className.
std::string ClassRecordKey(const std::string& backupKey, const std::string& className);

// The record of className in the backup at backupKey (below HKEY_CURRENT_USER),
// with what of it is valid; nothing when there is no record.
std::optional<ClassRecord> ReadClassRecord(const std::string& backupKey, const std::string& className,
                                           toolkit::Registry& registry);

// Writes the record, "Existed" last (from a record that says nothing of it,
// as HeldKeys::None). A refused write raises "Failed to set data for '%s'".
void WriteClassRecord(const std::string& backupKey, const std::string& className, const ClassRecord& record,
                      toolkit::Registry& registry);

}  // namespace browser
