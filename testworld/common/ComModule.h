// What every in-process COM server of the test world needs: the count that
// DllCanUnloadNow answers from, and a class factory per class.
#pragma once

#include <objbase.h>
#include <unknwn.h>
#include <windows.h>

#include <new>

namespace world {

// Live objects and server locks of this DLL.
void ModuleAddRef();
void ModuleRelease();
bool ModuleInUse();

// Creates objects of T, which starts with one reference owned by its creator.
template <typename T>
class ClassFactory final : public IClassFactory {
public:
    ClassFactory() { ModuleAddRef(); }
    ~ClassFactory() { ModuleRelease(); }

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) return E_POINTER;
        if (iid != IID_IUnknown && iid != IID_IClassFactory) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ::InterlockedIncrement(&references_); }
    STDMETHODIMP_(ULONG) Release() override {
        LONG left = ::InterlockedDecrement(&references_);
        if (left == 0) delete this;
        return left;
    }
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
        if (object == nullptr) return E_POINTER;
        *object = nullptr;
        if (outer != nullptr) return CLASS_E_NOAGGREGATION;
        T* created = new (std::nothrow) T();
        if (created == nullptr) return E_OUTOFMEMORY;
        HRESULT hr = created->QueryInterface(iid, object);
        created->Release();
        return hr;
    }
    STDMETHODIMP LockServer(BOOL lock) override {
        lock ? ModuleAddRef() : ModuleRelease();
        return S_OK;
    }

private:
    LONG references_ = 1;
};

// Hands out a new factory for T.
template <typename T>
HRESULT GetFactory(REFIID iid, void** object) {
    auto* factory = new (std::nothrow) ClassFactory<T>();
    if (factory == nullptr) return E_OUTOFMEMORY;
    HRESULT hr = factory->QueryInterface(iid, object);
    factory->Release();
    return hr;
}

}  // namespace world
