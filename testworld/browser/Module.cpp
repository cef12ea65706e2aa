// Entry points of the stand-in browser DLL and its class factory.
#include "Module.h"

#include <shlwapi.h>

#include "Browser.h"

namespace standin {

namespace {
HINSTANCE instance = nullptr;
LONG locks = 0;

class ClassFactory final : public IClassFactory {
public:
    IFACEMETHODIMP QueryInterface(REFIID iid, void** object) override {
        static const QITAB table[] = {QITABENT(ClassFactory, IClassFactory), {nullptr, 0}};
        return ::QISearch(this, table, iid, object);
    }
    ClassFactory() { ModuleLock(); }
    IFACEMETHODIMP_(ULONG) AddRef() override { return ::InterlockedIncrement(&references_); }
    IFACEMETHODIMP_(ULONG) Release() override {
        ULONG count = ::InterlockedDecrement(&references_);
        if (count == 0) delete this;
        return count;
    }
    IFACEMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        Browser* browser = new Browser();
        HRESULT hr = browser->QueryInterface(iid, object);
        browser->Release();
        return hr;
    }
    IFACEMETHODIMP LockServer(BOOL lock) override {
        lock ? ModuleLock() : ModuleUnlock();
        return S_OK;
    }

private:
    ~ClassFactory() { ModuleUnlock(); }
    LONG references_ = 1;
};

// {8856F961-340A-11D0-A96B-00C04FD705A2}
constexpr CLSID kClassId = {0x8856F961, 0x340A, 0x11D0, {0xA9, 0x6B, 0x00, 0xC0, 0x4F, 0xD7, 0x05, 0xA2}};
}  // namespace

HINSTANCE ModuleInstance() {
    return instance;
}
void ModuleLock() {
    ::InterlockedIncrement(&locks);
}
void ModuleUnlock() {
    ::InterlockedDecrement(&locks);
}

}  // namespace standin

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) standin::instance = instance;
    return TRUE;
}

extern "C" HRESULT WINAPI DllGetClassObject(REFCLSID classId, REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (classId != standin::kClassId) return CLASS_E_CLASSNOTAVAILABLE;
    auto* factory = new standin::ClassFactory();
    HRESULT hr = factory->QueryInterface(iid, object);
    factory->Release();
    return hr;
}

extern "C" HRESULT WINAPI DllCanUnloadNow() {
    return standin::locks == 0 ? S_OK : S_FALSE;
}
