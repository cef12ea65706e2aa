/*
 * Gives each ScratchRegistry its own key under HKEY_CURRENT_USER\\Software\\Cardbridge Tests and
 * points this process's HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE and HKEY_CLASSES_ROOT at three
 * subkeys of it. When the object is destroyed, the overrides are lifted and the key tree is
 * deleted. The helper functions below read and write through whatever those roots point at, so
 * while a ScratchRegistry exists they touch only its keys.
 */
#include "support/ScratchRegistry.h"

#include "toolkit/Text.h"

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
    // An empty key is returned when creation failed; the failure has already been recorded against
    // the test, which carries on.
    return key;
}
}  // namespace

ScratchRegistry::ScratchRegistry() {
    // The process id keeps concurrent test processes apart and the counter keeps objects within
    // one process apart: "...\\1234-0", then "...\\1234-1".
    static std::atomic<int> counter{0};
    path_ = std::string(kScratchRoot) + "\\" + std::to_string(::GetCurrentProcessId()) + "-" +
            std::to_string(counter++);
    // All keys are made before the overrides, while HKEY_CURRENT_USER still names the real hive;
    // after the override it would resolve into the scratch key itself.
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
    // The overrides are lifted first so that HKEY_CURRENT_USER below names the real hive where
    // path_ lives, and the handles are closed before the tree is deleted; only this object's key
    // is removed, and the shared parent key stays.
    currentUser_.reset();
    localMachine_.reset();
    classesRoot_.reset();
    ::RegDeleteTreeA(HKEY_CURRENT_USER, path_.c_str());
}

void SetRegistryValue(HKEY root, const std::string& key, const std::string& name, DWORD type, const std::string& data,
                      bool wide) {
    toolkit::UniqueRegKey opened;
    // Creates the key if it is missing; a failed ASSERT returns from this function only, and the
    // calling test carries on.
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(root, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                               opened.put(), nullptr));
    auto bytes = reinterpret_cast<const BYTE*>(data.data());
    // Data is stored byte for byte with no terminator added, so string data must carry its own.
    auto size = static_cast<DWORD>(data.size());
    LSTATUS written = wide ? ::RegSetValueExW(opened.get(), toolkit::WideText(name).c_str(), 0, type, bytes, size)
                           : ::RegSetValueExA(opened.get(), name.c_str(), 0, type, bytes, size);
    ASSERT_EQ(ERROR_SUCCESS, written);
}

void SetRegistryString(HKEY root, const std::string& key, const std::string& name, const std::string& value) {
    // The terminator is appended so that it is stored too: "ab" becomes three UTF-16 units, six
    // bytes.
    std::wstring text = toolkit::WideText(value) + L'\0';
    SetRegistryValue(root, key, name, REG_SZ,
                     std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t)), true);
}

bool RegistryKeyExists(HKEY root, const std::string& key, REGSAM view) {
    toolkit::UniqueRegKey opened;
    return ::RegOpenKeyExA(root, key.c_str(), 0, KEY_READ | view, opened.put()) == ERROR_SUCCESS;
}

std::pair<DWORD, std::string> RegistryValue(HKEY root, const std::string& key, const std::string& name, REGSAM view,
                                            bool wide) {
    toolkit::UniqueRegKey opened;
    if (::RegOpenKeyExA(root, key.c_str(), 0, KEY_READ | view, opened.put()) != ERROR_SUCCESS) return {REG_NONE, {}};
    std::wstring wideName = toolkit::WideText(name);
    auto query = [&](DWORD* type, BYTE* data, DWORD* size) {
        return wide ? ::RegQueryValueExW(opened.get(), wideName.c_str(), nullptr, type, data, size)
                    : ::RegQueryValueExA(opened.get(), name.c_str(), nullptr, type, data, size);
    };
    DWORD type = REG_NONE;
    DWORD size = 0;
    // A first query with no buffer asks only for the type and size; a missing key or value gives
    // {REG_NONE, empty}.
    if (query(&type, nullptr, &size) != ERROR_SUCCESS) return {REG_NONE, {}};
    std::string data(size, '\0');
    query(&type, reinterpret_cast<BYTE*>(data.data()), &size);
    // Cut to the size reported by the second query.
    data.resize(size);
    return {type, data};
}

std::string RegistryString(HKEY root, const std::string& key, const std::string& name) {
    std::string bytes = RegistryValue(root, key, name, 0, true).second;
    // The bytes are read as UTF-16 units, with an odd last byte dropped, and cut at the first
    // zero: the six bytes stored for "ab" give "ab", and a missing value gives an empty string.
    std::wstring text(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
    return toolkit::NarrowText(text.substr(0, text.find(L'\0')));
}

}  // namespace testsupport
