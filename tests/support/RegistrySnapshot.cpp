#include "support/RegistrySnapshot.h"

#include "toolkit/Handles.h"

#include <cstdio>

namespace testsupport {

namespace {

std::string DataText(DWORD type, const std::string& data) {
    std::string text = "type " + std::to_string(type) + ":";
    for (unsigned char c : data) {
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            text.push_back(static_cast<char>(c));
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            text += escaped;
        }
    }
    return text;
}

void AppendTree(HKEY key, const std::string& path, REGSAM view, std::string& text) {
    text += "[" + path + "]\n";
    DWORD subkeys = 0, longestSubkey = 0, values = 0, longestValue = 0, longestData = 0;
    ::RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &subkeys, &longestSubkey, nullptr, &values, &longestValue,
                       &longestData, nullptr, nullptr);
    for (DWORD index = 0; index < values; ++index) {
        std::string name(longestValue + 1, '\0');
        std::string data(longestData + 1, '\0');
        DWORD nameLength = longestValue + 1, type = 0, size = longestData + 1;
        if (::RegEnumValueA(key, index, name.data(), &nameLength, nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                            &size) != ERROR_SUCCESS)
            continue;
        text += "  \"" + name.substr(0, nameLength) + "\" = " + DataText(type, data.substr(0, size)) + "\n";
    }
    for (DWORD index = 0; index < subkeys; ++index) {
        std::string name(longestSubkey + 1, '\0');
        DWORD length = longestSubkey + 1;
        if (::RegEnumKeyExA(key, index, name.data(), &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            continue;
        name.resize(length);
        toolkit::UniqueRegKey child;
        if (::RegOpenKeyExA(key, name.c_str(), 0, KEY_READ | view, child.put()) == ERROR_SUCCESS)
            AppendTree(child.get(), path + "\\" + name, view, text);
    }
}

}  // namespace

std::string RegistryTreeText(HKEY root, const std::string& path, REGSAM view) {
    toolkit::UniqueRegKey key;
    if (::RegOpenKeyExA(root, path.c_str(), 0, KEY_READ | view, key.put()) != ERROR_SUCCESS)
        return path + " (missing)\n";
    std::string text;
    AppendTree(key.get(), path, view, text);
    return text;
}

}  // namespace testsupport
