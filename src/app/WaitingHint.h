// The hint under a passcard whose page is long in coming: where the page may
// be, and at what time of day the run goes on without it.
#pragma once

#include <windows.h>

#include <string>

namespace app {

// pageDeadline: when (GetTickCount64) the run stops waiting for the page.
std::string WaitingHint(ULONGLONG pageDeadline);

}  // namespace app
