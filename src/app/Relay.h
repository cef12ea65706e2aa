// The single-instance rule and the relay of a second copy's argument to the
// running copy's main window.
#pragma once

#include <string>
#include <vector>

namespace app {

inline constexpr char kInstanceMutexName[] = "Cardbridge";
inline constexpr char kMainWindowClass[] = "TCardbridgeMainForm";

// Hands the first argument, if any, to the running copy's main window in one
// synchronous WM_COPYDATA (dwData 0, the bytes without a terminating zero).
// Silent when there is no such window or no argument.
void RelayToRunningCopy(const std::vector<std::string>& arguments);

}  // namespace app
