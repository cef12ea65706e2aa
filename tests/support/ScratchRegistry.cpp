#include "support/ScratchRegistry.h"

#include <gtest/gtest.h>

#include <atomic>

namespace testsupport {

namespace {
constexpr char kScratchRoot[] = "Software\\Cardbridge Tests";

toolkit::UniqueRegKey CreateScratchKey(const std::string& path) {
    toolkit::UniqueRegKey key;
    // The scratch keys live under the real HKEY_CURRENT_USER of the prefix.
    EXPECT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                               KEY_ALL_ACCESS, nullptr, key.put(), nullptr));
    return key;
}
}  // namespace

ScratchRegistry::ScratchRegistry() {
    static std::atomic<int> counter{0};
    path_ = std::string(kScratchRoot) + "\\" + std::to_string(::GetCurrentProcessId()) + "-" +
            std::to_string(counter++);
    toolkit::UniqueRegKey parent;
    ::RegCreateKeyExA(HKEY_CURRENT_USER, kScratchRoot, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                      parent.put(), nullptr);
    ::RegCreateKeyExA(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                      parent.put(), nullptr);
    currentUser_ = CreateScratchKey(path_ + "\\HKCU");
    localMachine_ = CreateScratchKey(path_ + "\\HKLM");
    classesRoot_ = CreateScratchKey(path_ + "\\HKCR");
    ::RegOverridePredefKey(HKEY_CURRENT_USER, currentUser_.get());
    ::RegOverridePredefKey(HKEY_LOCAL_MACHINE, localMachine_.get());
    ::RegOverridePredefKey(HKEY_CLASSES_ROOT, classesRoot_.get());
}

ScratchRegistry::~ScratchRegistry() {
    ::RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    ::RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
    ::RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
    currentUser_.reset();
    localMachine_.reset();
    classesRoot_.reset();
    ::RegDeleteTreeA(HKEY_CURRENT_USER, path_.c_str());
}

void SetRegistryValue(HKEY root, const std::string& key, const std::string& name, DWORD type,
                      const std::string& data) {
    toolkit::UniqueRegKey opened;
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(root, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                               opened.put(), nullptr));
    ASSERT_EQ(ERROR_SUCCESS, ::RegSetValueExA(opened.get(), name.c_str(), 0, type,
                                              reinterpret_cast<const BYTE*>(data.data()),
                                              static_cast<DWORD>(data.size())));
}

void SetRegistryString(HKEY root, const std::string& key, const std::string& name, const std::string& value) {
    SetRegistryValue(root, key, name, REG_SZ, std::string(value.c_str(), value.size() + 1));
}

bool RegistryKeyExists(HKEY root, const std::string& key, REGSAM view) {
    toolkit::UniqueRegKey opened;
    return ::RegOpenKeyExA(root, key.c_str(), 0, KEY_READ | view, opened.put()) == ERROR_SUCCESS;
}

std::pair<DWORD, std::string> RegistryValue(HKEY root, const std::string& key, const std::string& name, REGSAM view) {
    toolkit::UniqueRegKey opened;
    if (::RegOpenKeyExA(root, key.c_str(), 0, KEY_READ | view, opened.put()) != ERROR_SUCCESS) return {REG_NONE, {}};
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (::RegQueryValueExA(opened.get(), name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return {REG_NONE, {}};
    std::string data(size, '\0');
    ::RegQueryValueExA(opened.get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size);
    data.resize(size);
    return {type, data};
}

}  // namespace testsupport
