/*
 * SystemRegistry passes each operation to the matching W function, converting names from UTF-8.
 * RegistryCursor does all its work through whichever Registry it was given, against one open key
 * at a time. Reads query a value twice, first for its size and then for its bytes. Text values are
 * UTF-16 with a terminating zero in the registry and UTF-8 strings here. Failures while reading or
 * writing a value raise Error with the value's name, while failures of key operations come back as
 * false or as empty results.
 */
#include "toolkit/Registry.h"

#include "toolkit/Error.h"
#include "toolkit/Text.h"

namespace toolkit {

namespace {

REGSAM Rights(KeyAccess access) {
    switch (access) {
        case KeyAccess::Read:
            return KEY_READ;
        case KeyAccess::Write:
        case KeyAccess::Create:
            // Write and Create get the same set, with no right to create subkeys on the opened
            // key; Create makes the missing keys on the path through RegCreateKeyExW instead.
            return KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | KEY_SET_VALUE;
        case KeyAccess::Delete:
            return KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | DELETE;
    }
    // Reached only for a value outside the enumeration, which then gets read access.
    return KEY_READ;
}

class SystemRegistry final : public Registry {
public:
    LSTATUS OpenKey(HKEY parent, const std::string& path, KeyAccess access, UniqueRegKey& key) override {
        // RegCreateKeyExW opens the key when it exists, and otherwise creates it along with any
        // missing keys on the path.
        if (access == KeyAccess::Create)
            return ::RegCreateKeyExW(parent, WideText(path).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                     Rights(access), nullptr, key.put(), nullptr);
        return ::RegOpenKeyExW(parent, WideText(path).c_str(), 0, Rights(access), key.put());
    }
    LSTATUS QueryValue(HKEY key, const std::string& name, DWORD* type, BYTE* data, DWORD* size) override {
        return ::RegQueryValueExW(key, WideText(name).c_str(), nullptr, type, data, size);
    }
    LSTATUS SetValue(HKEY key, const std::string& name, DWORD type, const BYTE* data, DWORD size) override {
        return ::RegSetValueExW(key, WideText(name).c_str(), 0, type, data, size);
    }
    LSTATUS DeleteValue(HKEY key, const std::string& name) override {
        return ::RegDeleteValueW(key, WideText(name).c_str());
    }
    LSTATUS DeleteKey(HKEY parent, const std::string& name) override {
        return ::RegDeleteKeyW(parent, WideText(name).c_str());
    }
    LSTATUS QueryInfoKey(HKEY key, DWORD* subkeyCount, DWORD* longestSubkeyName, DWORD* valueCount) override {
        // The longest subkey name is counted in characters, without its terminating zero.
        return ::RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, subkeyCount, longestSubkeyName, nullptr, valueCount,
                                  nullptr, nullptr, nullptr, nullptr);
    }
    LSTATUS EnumKey(HKEY key, DWORD index, wchar_t* name, DWORD* nameLength) override {
        return ::RegEnumKeyExW(key, index, name, nameLength, nullptr, nullptr, nullptr, nullptr);
    }
};

std::string WithoutLeadingBackslash(const std::string& path) {
    // Only one leading backslash is removed: \Software\X becomes Software\X.
    return !path.empty() && path.front() == '\\' ? path.substr(1) : path;
}

}  // namespace

bool IsText(const RegistryData& data) {
    return data.type == REG_SZ || data.type == REG_EXPAND_SZ;
}

std::optional<std::string> TextOf(const std::optional<RegistryData>& data) {
    // A value without data passes whatever its type and yields empty text; a value with data
    // passes only as REG_SZ or REG_EXPAND_SZ.
    if (!data || (!data->bytes.empty() && !IsText(*data))) return std::nullopt;
    // An odd trailing byte is dropped: 5 bytes give 2 characters.
    std::wstring text(data->bytes.size() / sizeof(wchar_t), L'\0');
    data->bytes.copy(reinterpret_cast<char*>(text.data()), text.size() * sizeof(wchar_t));
    if (auto zero = text.find(L'\0'); zero != std::wstring::npos) text.resize(zero);
    return NarrowText(text);
}

Registry& Registry::System() {
    // Created on first use and shared by every cursor that takes the default.
    static SystemRegistry registry;
    return registry;
}

RegistryCursor::RegistryCursor(HKEY root, Registry& registry) : registry_(registry), root_(root) {}

bool RegistryCursor::OpenKey(const std::string& path, KeyAccess access) {
    // The old key is closed first, so a failed open leaves the cursor with no key rather than the
    // old one.
    CloseKey();
    UniqueRegKey key;
    if (registry_.OpenKey(root_, WithoutLeadingBackslash(path), access, key) != ERROR_SUCCESS) return false;
    key_ = std::move(key);
    return true;
}

std::wstring RegistryCursor::ReadText(const std::string& name, DWORD& type) {
    type = REG_NONE;
    DWORD size = 0;
    // A missing value and a value of zero bytes both read as empty text, before the type is
    // checked.
    if (registry_.QueryValue(key_.get(), name, &type, nullptr, &size) != ERROR_SUCCESS || size == 0) return {};
    // Rounds up so that an odd byte count fits: 7 bytes give 4 characters, which is 8 bytes of
    // room.
    std::wstring data((size + 1) / sizeof(wchar_t), L'\0');
    // This call also fails when the value grew between the two calls, and that raises too.
    if (registry_.QueryValue(key_.get(), name, &type, reinterpret_cast<BYTE*>(data.data()), &size) != ERROR_SUCCESS)
        throw Error(FormatMessageText("Failed to get data for '%s'", name));
    if (type != REG_SZ && type != REG_EXPAND_SZ) throw Error(FormatMessageText("Invalid data type for '%s'", name));
    // Trimmed to the bytes the second call reports; stored text normally ends in a zero, which the
    // next line cuts off together with anything after it.
    data.resize(size / sizeof(wchar_t));
    if (auto zero = data.find(L'\0'); zero != std::wstring::npos) data.resize(zero);
    return data;
}

std::string RegistryCursor::ReadString(const std::string& name) {
    DWORD type;
    return NarrowText(ReadText(name, type));
}

std::string RegistryCursor::ReadExpandedString(const std::string& name) {
    DWORD type;
    std::wstring text = ReadText(name, type);
    // Only REG_EXPAND_SZ is expanded; REG_SZ and empty values come back as read.
    if (type != REG_EXPAND_SZ) return NarrowText(text);
    // The size asked for includes the terminating zero; a variable may grow between the two calls.
    for (;;) {
        DWORD size = ::ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
        if (size == 0) throw Error(FormatMessageText("Failed to get data for '%s'", name));
        std::wstring expanded(size, L'\0');
        DWORD written = ::ExpandEnvironmentStringsW(text.c_str(), expanded.data(), size);
        if (written == 0) throw Error(FormatMessageText("Failed to get data for '%s'", name));
        // Example: %X%\a with X set to ab expands to ab\a, so size is 5, written is 5 and the text
        // is cut to 4 characters. A written larger than size means a variable grew, and the loop
        // asks again.
        if (written <= size) {
            expanded.resize(written - 1);
            return NarrowText(expanded);
        }
    }
}

bool RegistryCursor::HasValue(const std::string& name) {
    DWORD size = 0;
    // Only the size is asked for, so a value of any type and any length counts as present.
    return registry_.QueryValue(key_.get(), name, nullptr, nullptr, &size) == ERROR_SUCCESS;
}

std::optional<RegistryData> RegistryCursor::ReadData(const std::string& name) {
    RegistryData data{REG_NONE, {}};
    DWORD size = 0;
    if (registry_.QueryValue(key_.get(), name, &data.type, nullptr, &size) != ERROR_SUCCESS) return std::nullopt;
    data.bytes.resize(size);
    // If the value grew since its size was read, this call fails and the value reads as nothing.
    if (registry_.QueryValue(key_.get(), name, &data.type, reinterpret_cast<BYTE*>(data.bytes.data()), &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    // The second call reports the bytes it actually wrote.
    data.bytes.resize(size);
    return data;
}

void RegistryCursor::WriteString(const std::string& name, const std::string& value) {
    std::wstring text = WideText(value);
    const auto* bytes = reinterpret_cast<const char*>(text.c_str());
    // The terminating zero is stored with the text: ab is written as 6 bytes.
    WriteData(name, {REG_SZ, std::string(bytes, (text.size() + 1) * sizeof(wchar_t))});
}

void RegistryCursor::WriteData(const std::string& name, const RegistryData& data) {
    if (registry_.SetValue(key_.get(), name, data.type, reinterpret_cast<const BYTE*>(data.bytes.data()),
                           static_cast<DWORD>(data.bytes.size())) != ERROR_SUCCESS)
        throw Error(FormatMessageText("Failed to set data for '%s'", name));
}

bool RegistryCursor::DeleteValue(const std::string& name) {
    return registry_.DeleteValue(key_.get(), name) == ERROR_SUCCESS;
}

void RegistryCursor::RemoveValue(const std::string& name) {
    // A missing value is no failure; only a value that exists and cannot be deleted raises.
    if (HasValue(name) && !DeleteValue(name)) throw Error(FormatMessageText("Failed to set data for '%s'", name));
}

bool RegistryCursor::IsEmpty() {
    DWORD subkeys = 0;
    DWORD longest = 0;
    DWORD values = 0;
    // A key whose counts cannot be read is never reported as empty.
    return registry_.QueryInfoKey(key_.get(), &subkeys, &longest, &values) == ERROR_SUCCESS && subkeys == 0 &&
           values == 0;
}

void RegistryCursor::DeleteKey(const std::string& name) {
    DeleteTree(key_.get(), name);
}

void RegistryCursor::DeleteTree(HKEY parent, const std::string& name) {
    UniqueRegKey key;
    if (registry_.OpenKey(parent, name, KeyAccess::Delete, key) == ERROR_SUCCESS) {
        DWORD count = 0;
        DWORD longest = 0;
        if (registry_.QueryInfoKey(key.get(), &count, &longest, nullptr) == ERROR_SUCCESS) {
            std::wstring child(longest + 1, L'\0');
            // RegDeleteKeyW removes only a key without subkeys, so the children go first. They are
            // taken from the last index down, so deleting one does not shift the indexes still to
            // come.
            for (DWORD index = count; index-- > 0;) {
                DWORD length = longest + 1;
                if (registry_.EnumKey(key.get(), index, child.data(), &length) == ERROR_SUCCESS)
                    DeleteTree(key.get(), NarrowText(child.substr(0, length)));
            }
        }
    }
    // The handle is closed before the key is deleted through its parent. This runs even when
    // opening failed, so a key without subkeys can still go, and every failure is ignored.
    key.reset();
    registry_.DeleteKey(parent, name);
}

std::vector<std::string> RegistryCursor::SubkeyNames() {
    std::vector<std::string> names;
    DWORD count = 0;
    DWORD longest = 0;
    if (registry_.QueryInfoKey(key_.get(), &count, &longest, nullptr) != ERROR_SUCCESS) return names;
    std::wstring name(longest + 1, L'\0');
    for (DWORD index = 0; index < count; ++index) {
        DWORD length = longest + 1;
        // The first failed enumeration, as when a subkey vanished in the meantime, ends the list
        // with the names found so far.
        if (registry_.EnumKey(key_.get(), index, name.data(), &length) != ERROR_SUCCESS) break;
        names.push_back(NarrowText(name.substr(0, length)));
    }
    return names;
}

}  // namespace toolkit
