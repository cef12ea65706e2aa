// The stand-in browser DLL: its instance and the count of living objects.
#pragma once

#include <windows.h>

namespace standin {

HINSTANCE ModuleInstance();
void ModuleLock();
void ModuleUnlock();

}  // namespace standin
