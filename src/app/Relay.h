// The single-instance rule and the relay of a second copy's argument to the
// running copy's main window.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace app {

inline constexpr char kInstanceMutexName[] = "Cardbridge";
inline constexpr char kMainWindowClass[] = "TCardbridgeMainForm";

// dwData of a relay record whose bytes are UTF-8. A record with dwData 0 holds
// the argument in the ANSI code page: every copy sends that when the code page
// holds the whole argument, and older copies always do.
inline constexpr ULONG_PTR kUtf8Relay = 0x38465455;  // "UTF8"

// Hands the first argument (UTF-8) to the running copy's main window in one
// synchronous WM_COPYDATA (the bytes without a terminating zero). Without an
// argument the user started the program again: the window comes to the front,
// restored when minimized. Silent when there is no such window.
void RelayToRunningCopy(const std::vector<std::string>& arguments);

// The text of a relay record, in UTF-8, whichever copy sent it.
std::string RelayedText(const COPYDATASTRUCT& record);

}  // namespace app
