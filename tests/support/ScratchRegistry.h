// Redirects this process's HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE and
// HKEY_CLASSES_ROOT to fresh scratch keys for the life of the object, so a test
// works on the real registry without touching the prefix's own keys.
#pragma once

#include "toolkit/Handles.h"

#include <string>

namespace testsupport {

class ScratchRegistry {
public:
    ScratchRegistry();
    ~ScratchRegistry();
    ScratchRegistry(const ScratchRegistry&) = delete;
    ScratchRegistry& operator=(const ScratchRegistry&) = delete;

private:
    std::string path_;
    toolkit::UniqueRegKey currentUser_;
    toolkit::UniqueRegKey localMachine_;
    toolkit::UniqueRegKey classesRoot_;
};

// Test helpers over the (possibly redirected) registry. view: the access flag of
// a registry view (RegistryViews.h), 0 for this process's own.
// data goes in as it stands, through the A entry point (string data in the ANSI
// code page), or through the W one (string data in UTF-16) when wide is true.
void SetRegistryValue(HKEY root, const std::string& key, const std::string& name, DWORD type, const std::string& data,
                      bool wide = false);
// value is UTF-8, stored as REG_SZ in UTF-16.
void SetRegistryString(HKEY root, const std::string& key, const std::string& name, const std::string& value);
bool RegistryKeyExists(HKEY root, const std::string& key, REGSAM view = 0);
// The value's type and bytes (string data read through the A entry point, or
// in UTF-16 when wide is true); type REG_NONE when it is missing.
std::pair<DWORD, std::string> RegistryValue(HKEY root, const std::string& key, const std::string& name,
                                            REGSAM view = 0, bool wide = false);
// A string value's text up to its first zero, in UTF-8; empty when it is missing.
std::string RegistryString(HKEY root, const std::string& key, const std::string& name);

}  // namespace testsupport
