/*
 * Counts the DLL's live objects and server locks with interlocked steps; DllCanUnloadNow lets the
 * DLL go only when the count is zero.
 */
#include "common/ComModule.h"

namespace world {

namespace {
LONG moduleCount = 0;
}

void ModuleAddRef() {
    ::InterlockedIncrement(&moduleCount);
}
void ModuleRelease() {
    ::InterlockedDecrement(&moduleCount);
}
bool ModuleInUse() {
    return moduleCount != 0;
}

}  // namespace world
