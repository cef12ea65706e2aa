// Entry points of the stand-in browser DLL.
#include "Module.h"

#include "Browser.h"
#include "common/ComModule.h"

namespace standin {

namespace {
HINSTANCE instance = nullptr;

// {8856F961-340A-11D0-A96B-00C04FD705A2}
constexpr CLSID kClassId = {0x8856F961, 0x340A, 0x11D0, {0xA9, 0x6B, 0x00, 0xC0, 0x4F, 0xD7, 0x05, 0xA2}};
}  // namespace

HINSTANCE ModuleInstance() {
    return instance;
}

}  // namespace standin

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    // The handle is kept for ModuleInstance; nothing else is done on any notification.
    if (reason == DLL_PROCESS_ATTACH) standin::instance = instance;
    return TRUE;
}

extern "C" HRESULT WINAPI DllGetClassObject(REFCLSID classId, REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    // Only this one class is served; every other class identifier is refused.
    if (classId != standin::kClassId) return CLASS_E_CLASSNOTAVAILABLE;
    return world::GetFactory<standin::Browser>(iid, object);
}

extern "C" HRESULT WINAPI DllCanUnloadNow() {
    // S_FALSE keeps the DLL loaded while any object or server lock is still counted.
    return world::ModuleInUse() ? S_FALSE : S_OK;
}
