// Entry points of the agent's DLL: the agent and the quiet helper object.
#include "agent/FormFillerAgent.h"
#include "agent/QuietHelper.h"
#include "common/ComModule.h"

extern "C" HRESULT WINAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (clsid == CLSID_WorldFormFillerAgent) return world::GetFactory<FormFillerAgent>(iid, object);
    if (clsid == CLSID_WorldQuietHelper) return world::GetFactory<QuietHelper>(iid, object);
    return CLASS_E_CLASSNOTAVAILABLE;
}

extern "C" HRESULT WINAPI DllCanUnloadNow() {
    return world::ModuleInUse() ? S_FALSE : S_OK;
}
