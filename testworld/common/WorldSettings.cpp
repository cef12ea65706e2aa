#include "common/WorldSettings.h"

#include "toolkit/Handles.h"

namespace world {

namespace {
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
    if (!key ||
        ::RegQueryValueExA(key.get(), name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
        type != REG_DWORD)
        return fallback;
    return value;
}

std::string ReadSetting(const char* subkey, const char* name) {
    auto key = OpenSettings(subkey, false);
    char text[MAX_PATH * 2] = {};
    DWORD size = sizeof text - 1;
    if (!key ||
        ::RegQueryValueExA(key.get(), name, nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size) != ERROR_SUCCESS)
        return {};
    return text;
}

bool WriteSetting(const char* subkey, const char* name, const std::string& value) {
    auto key = OpenSettings(subkey, true);
    return key && ::RegSetValueExA(key.get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                   static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
}

}  // namespace world
