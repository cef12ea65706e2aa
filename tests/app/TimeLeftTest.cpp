// The estimate of the time a run still needs, from the time its passcards took so far.
#include <gtest/gtest.h>

#include "app/TimeLeft.h"

namespace {

using std::chrono::milliseconds;

struct Timing {
    long long elapsedMs;
    int done;
    int total;
    const char* expected;
};

const Timing kTimings[] = {
    {0, 0, 10, ""},                                // nothing done: no pace yet
    {4000, 0, 10, ""},                             // the first passcard still waits
    {5000, 10, 10, ""},                            // nothing left
    {5000, 1, 2, "About 5 seconds left"},          // one left at the pace of the first
    {3000, 2, 5, "About 5 seconds left"},          // 1.5 s each, three left: 4.5 s rounds up
    {1000, 1, 2, "About 1 second left"},           // one, not "seconds"
    {100, 1, 2, "About 1 second left"},            // never "0 seconds"
    {59400, 1, 2, "About 59 seconds left"},        // under a minute: seconds
    {59600, 1, 2, "About 1 minute left"},          // 59.6 s is a minute
    {6000, 2, 42, "About 2 minutes left"},         // 3 s each, forty left
    {89000, 1, 2, "About 1 minute left"},          // 89 s rounds down
    {90000, 1, 2, "About 2 minutes left"},         // 90 s rounds up
    {36000, 12, 252, "About 12 minutes left"},     // 3 s each, 240 left
    {1500000, 250, 500, "About 25 minutes left"},  // half of a long run
    {7200000, 1, 3, "About 240 minutes left"},     // no larger unit
};

TEST(TimeLeft, FromTheMeanTimePerPasscardTimesThoseLeft) {
    for (const Timing& timing : kTimings)
        EXPECT_EQ(timing.expected, app::TimeLeftText(milliseconds(timing.elapsedMs), timing.done, timing.total))
            << timing.elapsedMs << " ms for " << timing.done << " of " << timing.total;
}

}  // namespace
