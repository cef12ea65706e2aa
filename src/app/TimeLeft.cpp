#include "app/TimeLeft.h"

#include <algorithm>

namespace app {

namespace {

std::string Counted(long long count, const char* unit) {
    return std::to_string(count) + " " + unit + (count == 1 ? "" : "s");
}

}  // namespace

std::string TimeLeftText(std::chrono::milliseconds elapsed, int done, int total) {
    const int left = total - done;
    if (done <= 0 || left <= 0) return {};
    // Whole seconds, rounded to the nearest; a run is never said to need nothing.
    const long long seconds = std::max(1LL, (elapsed.count() * left / done + 500) / 1000);
    if (seconds < 60) return "About " + Counted(seconds, "second") + " left";
    return "About " + Counted((seconds + 30) / 60, "minute") + " left";
}

}  // namespace app
