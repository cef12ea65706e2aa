/*
 * Checks how option sets become the flag words given to the browser, and how a shell ddeexec value
 * yields its DDE command name.
 */
#include <gtest/gtest.h>

#include "browser/EmbeddedWBOptions.h"
#include "browser/ShellDdeSettings.h"

using namespace browser;

TEST(EmbeddedWBOptions, DownloadControlFlagWords) {
    using O = TDownloadControlOption;
    TDownloadControlOptions all;
    // Collects every member from 0 up to the last enumerator, so "all" yields the full word.
    for (int member = 0; member <= static_cast<int>(O::DLCTL_OFFLINE); ++member) all.insert(static_cast<O>(member));
    EXPECT_EQ(0u, DownloadControlFlagsOf({}));
    EXPECT_EQ(0x00000010u, DownloadControlFlagsOf({O::DLCTL_DLIMAGES}));
    EXPECT_EQ(0x00000070u, DownloadControlFlagsOf({O::DLCTL_DLIMAGES, O::DLCTL_VIDEOS, O::DLCTL_BGSOUNDS}));
    EXPECT_EQ(0x10000000u, DownloadControlFlagsOf({O::DLCTL_FORCEOFFLINE}));
    EXPECT_EQ(0xF007FFF0u, DownloadControlFlagsOf(all));
}

TEST(EmbeddedWBOptions, HostInfoFlagWords) {
    using O = TUserInterfaceOption;
    TUserInterfaceOptions all;
    for (int member = 0; member <= static_cast<int>(O::IME_ENABLE_RECONVERSION); ++member)
        all.insert(static_cast<O>(member));
    EXPECT_EQ(0u, HostInfoFlagsOf({}));
    // Member 15 skips a bit.
    EXPECT_EQ(0x00010000u, HostInfoFlagsOf({O::ENABLE_INPLACE_NAVIGATION}));
    EXPECT_EQ(0x00037FFFu, HostInfoFlagsOf(all));
}

// The name runs from an optional leading '[' up to the first '('. Without a '(', or with text
// before the '[', the result is empty, and of several bracketed commands only the first is taken.
TEST(ShellDdeSettings, CommandNameCut) {
    struct Case {
        const char* value;
        const char* name;
    } cases[] = {
        {"[ViewFolder(\"%l\", %I, %S)]", "ViewFolder"},
        {"ExploreFolder(\"%l\")", "ExploreFolder"},
        {"[FindFolder", ""},
        {"no brackets at all", ""},
        {"", ""},
        {"x[(\"%l\")", ""},
        {"[A(1)][B(2)]", "A"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.name, CutDdeCommandName(c.value)) << c.value;
}
