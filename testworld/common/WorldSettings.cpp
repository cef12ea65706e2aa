/*
 * Reads and writes values under a subkey of kSettingsKey in HKEY_CURRENT_USER. Reads open the key
 * read-only and give a fallback (the caller's number, or empty text) when the key, the value or
 * its type is missing. Writes create the key first.
 */
#include "common/WorldSettings.h"

#include "toolkit/Handles.h"
#include "toolkit/Text.h"

namespace world {

namespace {
// kSettingsKey ends in a backslash, so the subkey is simply appended. A failed open leaves key
// empty, and each caller tests it.
toolkit::UniqueRegKey OpenSettings(const char* subkey, bool create) {
    toolkit::UniqueRegKey key;
    std::string path = std::string(kSettingsKey) + subkey;
    if (create)
        ::RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.put(), nullptr);
    else
        ::RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, key.put());
    return key;
}
}  // namespace

DWORD ReadSwitch(const char* subkey, const char* name, DWORD fallback) {
    auto key = OpenSettings(subkey, false);
    DWORD value = 0;
    DWORD size = sizeof value;
    DWORD type = REG_NONE;
    // The type check keeps a stored value of another type from being read as a number, even when
    // its bytes fit into value.
    if (!key ||
        ::RegQueryValueExA(key.get(), name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
        type != REG_DWORD)
        return fallback;
    return value;
}

// Texts are UTF-8 here and UTF-16 in the registry, as in the program.
std::string ReadSetting(const char* subkey, const char* name) {
    auto key = OpenSettings(subkey, false);
    wchar_t text[MAX_PATH * 2] = {};
    // One character is kept out of the size, so the zeroed last element ends the text even when
    // the stored value has no terminator.
    DWORD size = sizeof text - sizeof text[0];
    if (!key || ::RegQueryValueExW(key.get(), toolkit::WideText(name).c_str(), nullptr, nullptr,
                                   reinterpret_cast<BYTE*>(text), &size) != ERROR_SUCCESS)
        return {};
    return toolkit::NarrowText(text);
}

bool WriteSetting(const char* subkey, const char* name, const std::string& value) {
    auto key = OpenSettings(subkey, true);
    std::wstring text = toolkit::WideText(value);
    // The size counts the terminating null: "ab" is stored as 6 bytes.
    return key && ::RegSetValueExW(key.get(), toolkit::WideText(name).c_str(), 0, REG_SZ,
                                   reinterpret_cast<const BYTE*>(text.c_str()),
                                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

}  // namespace world
