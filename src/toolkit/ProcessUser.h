// The account a process runs as: the user its token names.
#pragma once

#include <windows.h>

#include <string>

namespace toolkit {

// The user of the process's token as a SID in text ("S-1-5-21-..."); empty
// when the token cannot be read (the handle may not query it).
std::string ProcessUser(HANDLE process);

}  // namespace toolkit
