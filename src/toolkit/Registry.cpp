#include "toolkit/Registry.h"

#include "toolkit/Error.h"
#include "toolkit/Text.h"

namespace toolkit {

namespace {

class SystemRegistry final : public Registry {
public:
    LSTATUS OpenKey(HKEY parent, const std::string& path, bool create, UniqueRegKey& key) override {
        if (create)
            return ::RegCreateKeyExW(parent, WideText(path).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                     KEY_ALL_ACCESS, nullptr, key.put(), nullptr);
        return ::RegOpenKeyExW(parent, WideText(path).c_str(), 0, KEY_ALL_ACCESS, key.put());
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
    LSTATUS QueryInfoKey(HKEY key, DWORD* subkeyCount, DWORD* longestSubkeyName) override {
        return ::RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, subkeyCount, longestSubkeyName, nullptr, nullptr,
                                  nullptr, nullptr, nullptr, nullptr);
    }
    LSTATUS EnumKey(HKEY key, DWORD index, wchar_t* name, DWORD* nameLength) override {
        return ::RegEnumKeyExW(key, index, name, nameLength, nullptr, nullptr, nullptr, nullptr);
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
    std::wstring data((size + 1) / sizeof(wchar_t), L'\0');
    if (registry_.QueryValue(key_.get(), name, &type, reinterpret_cast<BYTE*>(data.data()), &size) != ERROR_SUCCESS)
        throw Error(FormatMessageText("Failed to get data for '%s'", name));
    if (type != REG_SZ && type != REG_EXPAND_SZ) throw Error(FormatMessageText("Invalid data type for '%s'", name));
    data.resize(size / sizeof(wchar_t));
    if (auto zero = data.find(L'\0'); zero != std::wstring::npos) data.resize(zero);
    return NarrowText(data);
}

bool RegistryCursor::HasValue(const std::string& name) {
    DWORD size = 0;
    return registry_.QueryValue(key_.get(), name, nullptr, nullptr, &size) == ERROR_SUCCESS;
}

void RegistryCursor::WriteString(const std::string& name, const std::string& value) {
    std::wstring text = WideText(value);
    if (registry_.SetValue(key_.get(), name, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                           static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))) != ERROR_SUCCESS)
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
            std::wstring child(longest + 1, L'\0');
            for (DWORD index = count; index-- > 0;) {
                DWORD length = longest + 1;
                if (registry_.EnumKey(key.get(), index, child.data(), &length) == ERROR_SUCCESS)
                    DeleteTree(key.get(), NarrowText(child.substr(0, length)));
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
    std::wstring name(longest + 1, L'\0');
    for (DWORD index = 0; index < count; ++index) {
        DWORD length = longest + 1;
        if (registry_.EnumKey(key_.get(), index, name.data(), &length) != ERROR_SUCCESS) break;
        names.push_back(NarrowText(name.substr(0, length)));
    }
    return names;
}

}  // namespace toolkit
