/*
 * Turns the host's option sets into the flag words given to the browser, and fills print options
 * from the current user's page-setup values in the registry. Each enum member's underlying value
 * indexes a flag table. The enum and its table must therefore list their members in the same order
 * and have the same count: 19 download options and 17 user-interface options.
 */
#include "browser/EmbeddedWBOptions.h"

#include <cstdlib>

namespace browser {

namespace {
// The published DLCTL_ and DOCHOSTUIFLAG_ values, by member.
constexpr std::uint32_t kDownloadFlags[] = {
    0x00000010, 0x00000020, 0x00000040, 0x00000080, 0x00000100, 0x00000200, 0x00000400,
    0x00000800, 0x00001000, 0x00002000, 0x00004000, 0x00008000, 0x00010000, 0x00020000,
    0x00040000, 0x10000000, 0x20000000, 0x40000000, 0x80000000,
};
// Indexed by TUserInterfaceOption, so entry i belongs to the member whose value is i.
constexpr std::uint32_t kHostInfoFlags[] = {
    0x00000001, 0x00000002, 0x00000004, 0x00000008, 0x00000010, 0x00000020, 0x00000040, 0x00000080, 0x00000100,
    0x00000200, 0x00000400, 0x00000800, 0x00001000, 0x00002000, 0x00004000, 0x00010000, 0x00020000,
};

// For {DLCTL_DLIMAGES, DLCTL_NO_SCRIPTS} the indices are 0 and 3, which gives 0x10 | 0x80 = 0x90.
// Duplicates can't occur in a std::set.
template <typename Options, size_t N>
std::uint32_t FlagsOf(const Options& options, const std::uint32_t (&flags)[N]) {
    std::uint32_t word = 0;
    for (auto member : options) word |= flags[static_cast<size_t>(member)];
    return word;
}
}  // namespace

std::uint32_t DownloadControlFlagsOf(const TDownloadControlOptions& options) {
    return FlagsOf(options, kDownloadFlags);
}

std::uint32_t HostInfoFlagsOf(const TUserInterfaceOptions& options) {
    return FlagsOf(options, kHostInfoFlags);
}

void ReadPageSetup(TPrintOptions& options, toolkit::Registry& registry) {
    // The key path below has no leading backslash and is opened relative to HKEY_CURRENT_USER.
    toolkit::RegistryCursor cursor(HKEY_CURRENT_USER, registry);
    // When the key can't be opened, every field keeps its value.
    if (!cursor.OpenKey("Software\\Microsoft\\Internet Explorer\\PageSetup", toolkit::KeyAccess::Read)) return;
    auto readText = [&](const char* name, std::string& field) {
        std::string value = cursor.ReadString(name);
        // An empty read is treated like a missing value.
        if (!value.empty()) field = value;
    };
    auto readNumber = [&](const char* name, double& field) {
        std::string value = cursor.ReadString(name);
        // strtod reads with the C locale's decimal point, and text that isn't a number sets the
        // margin to 0.
        if (!value.empty()) field = std::strtod(value.c_str(), nullptr);
    };
    readText("header", options.Header);
    readText("footer", options.Footer);
    readNumber("margin_left", options.Margins.Left);
    readNumber("margin_right", options.Margins.Right);
    readNumber("margin_top", options.Margins.Top);
    readNumber("margin_bottom", options.Margins.Bottom);
}

}  // namespace browser
