// The real registry, except that chosen keys cannot be opened with full access,
// as for a user without administrator rights (Wine does not enforce rights).
#pragma once

#include <string>
#include <vector>

#include "toolkit/Registry.h"

namespace testsupport {

class RefusingRegistry final : public toolkit::Registry {
public:
    // Keys are paths below any root, compared without regard to case.
    explicit RefusingRegistry(std::vector<std::string> refusedKeys);

    LSTATUS OpenKey(HKEY parent, const std::string& path, bool create, toolkit::UniqueRegKey& key) override;
    LSTATUS QueryValue(HKEY key, const std::string& name, DWORD* type, BYTE* data, DWORD* size) override;
    LSTATUS SetValue(HKEY key, const std::string& name, DWORD type, const BYTE* data, DWORD size) override;
    LSTATUS DeleteValue(HKEY key, const std::string& name) override;
    LSTATUS DeleteKey(HKEY parent, const std::string& name) override;
    LSTATUS QueryInfoKey(HKEY key, DWORD* subkeyCount, DWORD* longestSubkeyName) override;
    LSTATUS EnumKey(HKEY key, DWORD index, char* name, DWORD* nameLength) override;

    int RefusedOpens() const { return refusedOpens_; }

private:
    std::vector<std::string> refusedKeys_;
    toolkit::Registry& real_ = toolkit::Registry::System();
    int refusedOpens_ = 0;
};

}  // namespace testsupport
