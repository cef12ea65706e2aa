#include <gtest/gtest.h>

#include "app/DesktopAccount.h"
#include "toolkit/ProcessUser.h"

namespace {

TEST(DesktopAccount, AnotherAccountOnlyWhereBothAreKnownAndDiffer) {
    constexpr char kUser[] = "S-1-5-21-1004336348-1177238915-682003330-1001";
    const struct {
        const char* desktop;
        bool another;
    } cases[] = {
        {kUser, false},
        {"S-1-5-21-1004336348-1177238915-682003330-1002", true},  // another user of the same computer
        {"S-1-5-21-2127521184-1604012920-1887927527-1001", true},  // the same number on another computer or domain
        {"S-1-5-32-544", true},                                    // the administrators, not a user
        {"S-1-5-18", true},                                        // the system
        {"", false},                                               // not known
        {"explorer.exe", false},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(row.another, app::IsAnotherAccount(kUser, row.desktop)) << "desktop \"" << row.desktop << "\"";
        EXPECT_EQ(row.another, app::IsAnotherAccount(row.desktop, kUser)) << "desktop \"" << row.desktop << "\"";
    }
}

// The world's desktop is this user's: its shell is found and runs as this process does.
TEST(DesktopAccount, TheDesktopsAccountIsFoundAndIsThisProcesss) {
    const std::string user = toolkit::ProcessUser(::GetCurrentProcess());
    EXPECT_EQ(0u, user.rfind("S-1-5-", 0)) << user;
    EXPECT_EQ(user, app::DesktopUser());
    EXPECT_FALSE(app::IsAnotherAccount(user, app::DesktopUser()));
}

}  // namespace
