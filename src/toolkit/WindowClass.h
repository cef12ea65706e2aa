// Registration of the program's own window classes.
#pragma once

#include <windows.h>

namespace toolkit {

// Registers windowClass for this module (its instance filled in) unless a class
// of that name is registered already; a failure raises an Error.
void EnsureWindowClass(WNDCLASSEXA windowClass);

}  // namespace toolkit
