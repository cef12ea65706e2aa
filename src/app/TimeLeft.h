// How long a run still needs, said as the window says it: the mean time per
// passcard so far times the passcards left.
#pragma once

#include <chrono>
#include <string>

namespace app {

// "About 12 minutes left", or in seconds under a minute; empty while nothing is
// done yet to take a pace from, or nothing is left.
std::string TimeLeftText(std::chrono::milliseconds elapsed, int done, int total);

}  // namespace app
