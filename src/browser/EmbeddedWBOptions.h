// The host's option sets with the flag words the browser is told, and its
// print options.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "toolkit/Registry.h"

namespace browser {

enum class TDownloadControlOption {
    DLCTL_DLIMAGES,
    DLCTL_VIDEOS,
    DLCTL_BGSOUNDS,
    DLCTL_NO_SCRIPTS,
    DLCTL_NO_JAVA,
    DLCTL_NO_RUNACTIVEXCTLS,
    DLCTL_NO_DLACTIVEXCTLS,
    DLCTL_DOWNLOADONLY,
    DLCTL_NO_FRAMEDOWNLOAD,
    DLCTL_RESYNCHRONIZE,
    DLCTL_PRAGMA_NO_CACHE,
    DLCTL_NO_BEHAVIORS,
    DLCTL_NO_METACHARSET,
    DLCTL_URL_ENCODING_DISABLE_UTF8,
    DLCTL_URL_ENCODING_ENABLE_UTF8,
    DLCTL_FORCEOFFLINE,
    DLCTL_NO_CLIENTPULL,
    DLCTL_SILENT,
    DLCTL_OFFLINE,
};

enum class TUserInterfaceOption {
    DIALOG,
    DISABLE_HELP_MENU,
    NO3DBORDER,
    SCROLL_NO,
    DISABLE_SCRIPT_INACTIVE,
    OPENNEWWIN,
    DISABLE_OFFSCREEN,
    FLAT_SCROLLBAR,
    DIV_BLOCKDEFAULT,
    ACTIVATE_CLIENTHIT_ONLY,
    OVERRIDEBEHAVIORFACTORY,
    CODEPAGELINKEDFONTS,
    URL_ENCODING_DISABLE_UTF8,
    URL_ENCODING_ENABLE_UTF8,
    ENABLE_FORMS_AUTOCOMPLETE,
    ENABLE_INPLACE_NAVIGATION,
    IME_ENABLE_RECONVERSION,
};

using TDownloadControlOptions = std::set<TDownloadControlOption>;
using TUserInterfaceOptions = std::set<TUserInterfaceOption>;

// The OR of the members' flags; 0 for the empty set.
std::uint32_t DownloadControlFlagsOf(const TDownloadControlOptions& options);
std::uint32_t HostInfoFlagsOf(const TUserInterfaceOptions& options);

struct TMargins {
    double Left = 0;
    double Right = 0;
    double Top = 0;
    double Bottom = 0;
};

enum class TPrintOrientationOption { poPortrait, poLandscape };

// Read only by the page-setup automation.
struct TPrintOptions {
    TMargins Margins;
    std::string Header;
    std::vector<std::string> HTMLHeader;
    std::string Footer;
    TPrintOrientationOption Orientation = TPrintOrientationOption::poPortrait;
    // The unit of Margins (inches or millimetres); not published.
    bool MarginsInInches = false;
};

// Reads the browser's page setup of the current user (header, footer and the
// four margins) into options; values that are missing leave their field alone.
void ReadPageSetup(TPrintOptions& options, toolkit::Registry& registry = toolkit::Registry::System());

}  // namespace browser
