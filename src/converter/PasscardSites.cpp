#include "converter/PasscardSites.h"

#include <windows.h>

#include "browser/LinkKind.h"
#include "toolkit/Text.h"

namespace converter {

namespace {

// Compared as Windows compares names: without regard to case, in any language.
bool SameName(const std::string& one, const std::string& other) {
    return ::lstrcmpiW(toolkit::WideText(one).c_str(), toolkit::WideText(other).c_str()) == 0;
}

}  // namespace

bool IsPasscardAddress(const std::string& relayed, const std::vector<std::optional<std::string>>& passcardAddresses) {
    // A local page has no site to compare.
    const bool local = browser::IsLocalAddress(relayed);
    const std::string host = browser::HostOf(relayed);
    if (!local && host.empty()) return false;
    for (const std::optional<std::string>& read : passcardAddresses) {
        // A passcard that could not be read names no site.
        if (!read) continue;
        const std::string& address = *read;
        if (local ? browser::IsLocalAddress(address) && SameName(relayed, address)
                  : SameName(host, browser::HostOf(address)))
            return true;
    }
    return false;
}

}  // namespace converter
