/*
 * Forwards every call to the system registry except OpenKey, which fails with access denied for
 * any path on the refused list and counts each refusal.
 */
#include "support/RefusingRegistry.h"

namespace testsupport {

RefusingRegistry::RefusingRegistry(std::vector<std::string> refusedKeys) : refusedKeys_(std::move(refusedKeys)) {}

LSTATUS RefusingRegistry::OpenKey(HKEY parent, const std::string& path, bool create, toolkit::UniqueRegKey& key) {
    for (const auto& refused : refusedKeys_) {
        // Compares the path exactly as passed, ignoring case, the parent and the create flag:
        // "SOFTWARE\\X" is refused under any root or opened key, while "Software\\X\\" or a path
        // relative to an opened subkey does not match.
        if (::lstrcmpiA(refused.c_str(), path.c_str()) == 0) {
            ++refusedOpens_;
            return ERROR_ACCESS_DENIED;
        }
    }
    return real_.OpenKey(parent, path, create, key);
}

LSTATUS RefusingRegistry::QueryValue(HKEY key, const std::string& name, DWORD* type, BYTE* data, DWORD* size) {
    return real_.QueryValue(key, name, type, data, size);
}

LSTATUS RefusingRegistry::SetValue(HKEY key, const std::string& name, DWORD type, const BYTE* data, DWORD size) {
    return real_.SetValue(key, name, type, data, size);
}

LSTATUS RefusingRegistry::DeleteValue(HKEY key, const std::string& name) {
    return real_.DeleteValue(key, name);
}

LSTATUS RefusingRegistry::DeleteKey(HKEY parent, const std::string& name) {
    return real_.DeleteKey(parent, name);
}

LSTATUS RefusingRegistry::QueryInfoKey(HKEY key, DWORD* subkeyCount, DWORD* longestSubkeyName) {
    return real_.QueryInfoKey(key, subkeyCount, longestSubkeyName);
}

LSTATUS RefusingRegistry::EnumKey(HKEY key, DWORD index, char* name, DWORD* nameLength) {
    return real_.EnumKey(key, index, name, nameLength);
}

}  // namespace testsupport
