/*
 * Builds the hint's sentence: the time left until pageDeadline on the tick clock is added to the
 * current system time, and the sum is shown as a local clock time in the user's format.
 */
#include "app/WaitingHint.h"

#include "toolkit/Error.h"
#include "toolkit/Text.h"

namespace app {

namespace {

// The local time of day, in the user's format, that many milliseconds from now.
std::string ClockTimeIn(ULONGLONG milliseconds) {
    FILETIME now;
    ::GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER then;
    then.LowPart = now.dwLowDateTime;
    then.HighPart = now.dwHighDateTime;
    // FILETIME counts in 100 ns steps, so each millisecond is 10000 of them: 90 seconds left
    // (90000 ms) adds 900000000.
    then.QuadPart += milliseconds * 10000;  // in units of 100 ns
    FILETIME utc{then.LowPart, then.HighPart};
    SYSTEMTIME utcTime, localTime;
    wchar_t text[64];
    if (!::FileTimeToSystemTime(&utc, &utcTime) || !::SystemTimeToTzSpecificLocalTime(nullptr, &utcTime, &localTime) ||
        !::GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &localTime, nullptr, text, ARRAYSIZE(text)))
        throw toolkit::Error(toolkit::SystemErrorText(::GetLastError()));
    return toolkit::NarrowText(text);
}

}  // namespace

std::string WaitingHint(ULONGLONG pageDeadline) {
    ULONGLONG now = ::GetTickCount64();
    // A deadline already passed gives zero, so the hint shows the current time instead of an
    // unsigned difference wrapping round.
    return "The page may have opened in another program. The run goes on without it at " +
           ClockTimeIn(pageDeadline > now ? pageDeadline - now : 0) + ".";
}

}  // namespace app
