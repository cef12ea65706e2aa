/*
 * Stores and loads a class's backup record below HKEY_CURRENT_USER. ReadClassRecord keeps only the
 * parts that are valid: a text verb and an Existed value in range. WriteClassRecord creates the
 * record key, writes or removes Verb, and then writes Existed.
 */
#include "browser/ClassRecord.h"

#include <windows.h>

#include "toolkit/Error.h"

namespace browser {

namespace {

using toolkit::KeyAccess;
using toolkit::RegistryCursor;
using toolkit::RegistryData;

constexpr char kVerb[] = "Verb";
constexpr char kExisted[] = "Existed";

std::optional<HeldKeys> HeldFrom(const std::optional<RegistryData>& data) {
    // Only a four-byte REG_DWORD counts; anything else reads as a record that says nothing of what
    // was held.
    if (!data || data->type != REG_DWORD || data->bytes.size() != sizeof(DWORD)) return std::nullopt;
    DWORD value = 0;
    data->bytes.copy(reinterpret_cast<char*>(&value), sizeof value);
    // Values above ShellKey (2) are no HeldKeys, so a stored 3 reads as nothing.
    if (value > static_cast<DWORD>(HeldKeys::ShellKey)) return std::nullopt;
    return static_cast<HeldKeys>(value);
}

}  // namespace

std::string ClassRecordKey(const std::string& backupKey, const std::string& className) {
    return backupKey + "\\" + className;
}

std::optional<ClassRecord> ReadClassRecord(const std::string& backupKey, const std::string& className,
                                           toolkit::Registry& registry) {
    RegistryCursor record(HKEY_CURRENT_USER, registry);
    if (!record.OpenKey(ClassRecordKey(backupKey, className), KeyAccess::Read)) return std::nullopt;
    std::optional<RegistryData> verb = record.ReadData(kVerb);
    // A verb that is not text is dropped, as if the user had none.
    if (verb && !toolkit::IsText(*verb)) verb.reset();
    return ClassRecord{std::move(verb), HeldFrom(record.ReadData(kExisted))};
}

void WriteClassRecord(const std::string& backupKey, const std::string& className, const ClassRecord& record,
                      toolkit::Registry& registry) {
    RegistryCursor cursor(HKEY_CURRENT_USER, registry);
    if (!cursor.OpenKey(ClassRecordKey(backupKey, className), KeyAccess::Create))
        throw toolkit::Error(toolkit::FormatMessageText("Failed to set data for '%s'", className));
    if (record.verb)
        cursor.WriteData(kVerb, *record.verb);
    else
        cursor.RemoveValue(kVerb);
    // Written after Verb, so an interrupted write leaves a record that reads as unfinished; a
    // record with no held value is stored as None (0).
    const auto held = static_cast<DWORD>(record.held.value_or(HeldKeys::None));
    cursor.WriteData(kExisted, {REG_DWORD, std::string(reinterpret_cast<const char*>(&held), sizeof held)});
}

}  // namespace browser
