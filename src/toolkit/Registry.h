// The program's registry layer: the few advapi32 operations it uses (the W entry
// points: names are UTF-8 here, string data UTF-16 in the registry), behind an
// interface so that tests can hand the callers a registry that refuses chosen
// keys or writes (Wine does not enforce access rights), and the registry cursor
// that the callers work with.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "toolkit/Handles.h"

namespace toolkit {

// How a key is opened: for the rights its use needs and no more, since a user
// may be refused any other (the machine's keys, a key another program locked).
enum class KeyAccess {
    Read,
    // Its values and subkeys read, its values set and deleted.
    Write,
    // As Write, missing keys on the path created.
    Create,
    // Read and deleted with what is below it.
    Delete,
};

// A value as the registry holds it: its type and its bytes.
struct RegistryData {
    DWORD type;
    std::string bytes;
    bool operator==(const RegistryData&) const = default;
};

// Whether a stored value holds text: REG_SZ or REG_EXPAND_SZ.
bool IsText(const RegistryData& data);
// The text a stored value holds, up to its first zero and not expanded; a value
// without data is empty text, as ReadString reads it. Nothing when the value is
// missing or holds something else.
std::optional<std::string> TextOf(const std::optional<RegistryData>& data);

class Registry {
public:
    virtual ~Registry() = default;

    virtual LSTATUS OpenKey(HKEY parent, const std::string& path, KeyAccess access, UniqueRegKey& key) = 0;
    virtual LSTATUS QueryValue(HKEY key, const std::string& name, DWORD* type, BYTE* data, DWORD* size) = 0;
    virtual LSTATUS SetValue(HKEY key, const std::string& name, DWORD type, const BYTE* data, DWORD size) = 0;
    virtual LSTATUS DeleteValue(HKEY key, const std::string& name) = 0;
    virtual LSTATUS DeleteKey(HKEY parent, const std::string& name) = 0;
    virtual LSTATUS QueryInfoKey(HKEY key, DWORD* subkeyCount, DWORD* longestSubkeyName, DWORD* valueCount) = 0;
    virtual LSTATUS EnumKey(HKEY key, DWORD index, wchar_t* name, DWORD* nameLength) = 0;

    // The real registry of the running system.
    static Registry& System();
};

// Opens one key at a time under a root and reads and writes its string values.
// The open key is closed when another is opened, on CloseKey and with the cursor.
class RegistryCursor {
public:
    explicit RegistryCursor(HKEY root, Registry& registry = Registry::System());

    // Opens root\path (a leading backslash is allowed); false when it cannot.
    bool OpenKey(const std::string& path, KeyAccess access);
    void CloseKey() { key_.reset(); }
    HKEY CurrentKey() const { return key_.get(); }

    // A missing value or one without data reads as empty text. Other types than
    // REG_SZ and REG_EXPAND_SZ raise "Invalid data type for '%s'"; text is cut at
    // its first zero and not expanded.
    std::string ReadString(const std::string& name);
    // As ReadString, with the environment variables of a REG_EXPAND_SZ value
    // expanded, as Windows programs read such a value; one whose expansion
    // fails raises "Failed to get data for '%s'".
    std::string ReadExpandedString(const std::string& name);
    // Whether the open key has a value of that name, of whatever type.
    bool HasValue(const std::string& name);
    // The value as it is stored; nothing when it is missing or cannot be read.
    std::optional<RegistryData> ReadData(const std::string& name);
    // Writes REG_SZ; a failure raises "Failed to set data for '%s'".
    void WriteString(const std::string& name, const std::string& value);
    // Writes the value as it was stored; a failure raises as WriteString's does.
    void WriteData(const std::string& name, const RegistryData& data);
    bool DeleteValue(const std::string& name);
    // Removes the value; one that stays raises as a failed write does.
    void RemoveValue(const std::string& name);
    // Whether the open key holds neither values nor subkeys.
    bool IsEmpty();
    // Deletes the subkey name of the open key with everything below it; silent.
    // The open key needs no more than reading for it.
    void DeleteKey(const std::string& name);
    // The names of the open key's direct subkeys in the registry's order; empty
    // when they cannot be read.
    std::vector<std::string> SubkeyNames();

private:
    // The text of a string value and its type (REG_NONE for a missing or empty value).
    std::wstring ReadText(const std::string& name, DWORD& type);
    void DeleteTree(HKEY parent, const std::string& name);

    Registry& registry_;
    HKEY root_;
    UniqueRegKey key_;
};

}  // namespace toolkit
