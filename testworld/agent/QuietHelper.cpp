/*
 * Each instance adds a module reference when built and drops it when destroyed, so DllCanUnloadNow
 * stays false while one lives; QISearch answers for IObjectWithSite, and the count starts at one
 * for the creator.
 */
#include "agent/QuietHelper.h"

#include <shlwapi.h>

#include "common/ComModule.h"

QuietHelper::QuietHelper() {
    world::ModuleAddRef();
}

QuietHelper::~QuietHelper() {
    world::ModuleRelease();
}

STDMETHODIMP QuietHelper::QueryInterface(REFIID iid, void** object) {
    static const QITAB interfaces[] = {
        QITABENT(QuietHelper, IObjectWithSite),
        {},
    };
    return ::QISearch(this, interfaces, iid, object);
}

STDMETHODIMP_(ULONG) QuietHelper::AddRef() {
    return ::InterlockedIncrement(&references_);
}

STDMETHODIMP_(ULONG) QuietHelper::Release() {
    LONG left = ::InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return left;
}
