// Entry points of RoboForm's automation DLL.
#include "common/ComModule.h"
#include "roboform/FormFiller.h"

// Only CLSID_WorldFormFiller gets a factory; *object is nulled first, so every failure leaves it
// empty.
extern "C" HRESULT WINAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (clsid == CLSID_WorldFormFiller) return world::GetFactory<FormFiller>(iid, object);
    return CLASS_E_CLASSNOTAVAILABLE;
}

// S_OK lets COM unload the DLL once nothing keeps the module in use.
extern "C" HRESULT WINAPI DllCanUnloadNow() {
    return world::ModuleInUse() ? S_FALSE : S_OK;
}
