// System libraries the program loads at their first use rather than at start:
// one that cannot be loaded then is an error the user sees, with its name.
#pragma once

#include <windows.h>
// The loader's own declarations, which need windows.h first.
#include <delayimp.h>

#include <string>

namespace toolkit {

// From now on, a library that cannot be loaded at its first use (or lacks the
// function asked for) is shown by the application's error handler, and the
// program ends: it cannot go on without it.
void ReportLibraryLoadFailures();

// What the user is told of a failed load (notify is the loader's dliFail... code).
std::string LibraryLoadFailureText(unsigned notify, const DelayLoadInfo& info);

}  // namespace toolkit
