// The stand-in browser DLL's instance (its living objects are counted by world::ModuleAddRef).
#pragma once

#include <windows.h>

namespace standin {

HINSTANCE ModuleInstance();

}  // namespace standin
