// Whether the program runs as the account of the desktop it shows on. A copy
// started "as administrator" with another account's password runs as that
// account: its hive and RoboForm's folder are that account's, and a run would
// convert that account's passcards and take over that account's browser.
#pragma once

#include <string>

namespace app {

// The account the desktop belongs to, as a SID in text: the user of the
// process that owns the shell's window, else of the shell (explorer.exe) of
// this session. Empty when neither can be read.
std::string DesktopUser();

// Whether processUser and desktopUser, SIDs in text, name two accounts. Where
// either is not known (not a SID), nothing says they differ.
bool IsAnotherAccount(const std::string& processUser, const std::string& desktopUser);

}  // namespace app
