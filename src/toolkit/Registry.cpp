#include "toolkit/Registry.h"

#include "toolkit/Error.h"

namespace toolkit {

namespace {

class SystemRegistry final : public Registry {
public:
    LSTATUS OpenKey(HKEY parent, const std::string& path, bool create, UniqueRegKey& key) override {
        if (create)
            return ::RegCreateKeyExA(parent, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                                     nullptr, key.put(), nullptr);
        return ::RegOpenKeyExA(parent, path.c_str(), 0, KEY_ALL_ACCESS, key.put());
    }
    LSTATUS QueryValue(HKEY key, const std::string& name, DWORD* type, BYTE* data, DWORD* size) override {
        return ::RegQueryValueExA(key, name.c_str(), nullptr, type, data, size);
    }
    LSTATUS SetValue(HKEY key, const std::string& name, DWORD type, const BYTE* data, DWORD size) override {
        return ::RegSetValueExA(key, name.c_str(), 0, type, data, size);
    }
    LSTATUS DeleteValue(HKEY key, const std::string& name) override { return ::RegDeleteValueA(key, name.c_str()); }
    LSTATUS DeleteKey(HKEY parent, const std::string& name) override { return ::RegDeleteKeyA(parent, name.c_str()); }
    LSTATUS QueryInfoKey(HKEY key, DWORD* subkeyCount, DWORD* longestSubkeyName) override {
        return ::RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, subkeyCount, longestSubkeyName, nullptr, nullptr,
                                  nullptr, nullptr, nullptr, nullptr);
    }
    LSTATUS EnumKey(HKEY key, DWORD index, char* name, DWORD* nameLength) override {
        return ::RegEnumKeyExA(key, index, name, nameLength, nullptr, nullptr, nullptr, nullptr);
    }
};

std::string WithoutLeadingBackslash(const std::string& path) {
    return !path.empty() && path.front() == '\\' ? path.substr(1) : path;
}

}  // namespace

Registry& Registry::System() {
    static SystemRegistry registry;
    return registry;
}

RegistryCursor::RegistryCursor(HKEY root, Registry& registry) : registry_(registry), root_(root) {}

void RegistryCursor::SetRootKey(HKEY root) {
    CloseKey();
    root_ = root;
}

bool RegistryCursor::OpenKey(const std::string& path, bool canCreate) {
    CloseKey();
    UniqueRegKey key;
    if (registry_.OpenKey(root_, WithoutLeadingBackslash(path), canCreate, key) != ERROR_SUCCESS) return false;
    key_ = std::move(key);
    return true;
}

std::string RegistryCursor::ReadString(const std::string& name) {
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (registry_.QueryValue(key_.get(), name, &type, nullptr, &size) != ERROR_SUCCESS || size == 0) return {};
    std::string data(size, '\0');
    if (registry_.QueryValue(key_.get(), name, &type, reinterpret_cast<BYTE*>(data.data()), &size) != ERROR_SUCCESS)
        throw Error(FormatMessageText("Failed to get data for '%s'", name));
    if (type != REG_SZ && type != REG_EXPAND_SZ) throw Error(FormatMessageText("Invalid data type for '%s'", name));
    data.resize(size);
    if (auto zero = data.find('\0'); zero != std::string::npos) data.resize(zero);
    return data;
}

bool RegistryCursor::HasValue(const std::string& name) {
    DWORD size = 0;
    return registry_.QueryValue(key_.get(), name, nullptr, nullptr, &size) == ERROR_SUCCESS;
}

void RegistryCursor::WriteString(const std::string& name, const std::string& value) {
    if (registry_.SetValue(key_.get(), name, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                           static_cast<DWORD>(value.size() + 1)) != ERROR_SUCCESS)
        throw Error(FormatMessageText("Failed to set data for '%s'", name));
}

bool RegistryCursor::DeleteValue(const std::string& name) {
    return registry_.DeleteValue(key_.get(), name) == ERROR_SUCCESS;
}

void RegistryCursor::DeleteKey(const std::string& name) { DeleteTree(key_.get(), name); }

void RegistryCursor::DeleteTree(HKEY parent, const std::string& name) {
    UniqueRegKey key;
    if (registry_.OpenKey(parent, name, false, key) == ERROR_SUCCESS) {
        DWORD count = 0;
        DWORD longest = 0;
        if (registry_.QueryInfoKey(key.get(), &count, &longest) == ERROR_SUCCESS) {
            std::string child(longest + 1, '\0');
            for (DWORD index = count; index-- > 0;) {
                DWORD length = longest + 1;
                if (registry_.EnumKey(key.get(), index, child.data(), &length) == ERROR_SUCCESS)
                    DeleteTree(key.get(), child.substr(0, length));
            }
        }
    }
    key.reset();
    registry_.DeleteKey(parent, name);
}

std::vector<std::string> RegistryCursor::SubkeyNames() {
    std::vector<std::string> names;
    DWORD count = 0;
    DWORD longest = 0;
    if (registry_.QueryInfoKey(key_.get(), &count, &longest) != ERROR_SUCCESS) return names;
    std::string name(longest + 1, '\0');
    for (DWORD index = 0; index < count; ++index) {
        DWORD length = longest + 1;
        if (registry_.EnumKey(key_.get(), index, name.data(), &length) != ERROR_SUCCESS) break;
        names.push_back(name.substr(0, length));
    }
    return names;
}

}  // namespace toolkit
