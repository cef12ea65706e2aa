/*
 * Receives a control's events as IDispatch calls and passes each to the owner's InvokeEvent. It
 * answers for IUnknown, IDispatch and the event interface given at run time, all as the same
 * IDispatch pointer. Once owner_ is null it accepts every event and does nothing.
 */
#include "toolkit/OleEventSink.h"

#include <exception>

#include "toolkit/Application.h"
#include "toolkit/OleControl.h"

namespace toolkit {

IFACEMETHODIMP OleEventSink::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    // The event interface is known only at run time, so no static table here.
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == eventsId_) {
        *object = static_cast<IDispatch*>(this);
        // The caller gets its own reference, released through Release like any other.
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

IFACEMETHODIMP_(ULONG) OleEventSink::AddRef() {
    return ::InterlockedIncrement(&references_);
}

IFACEMETHODIMP_(ULONG) OleEventSink::Release() {
    ULONG count = ::InterlockedDecrement(&references_);
    if (count == 0) delete this;
    return count;
}

IFACEMETHODIMP OleEventSink::GetTypeInfoCount(UINT* count) {
    if (count) *count = 0;
    return E_NOTIMPL;
}

IFACEMETHODIMP OleEventSink::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info) *info = nullptr;
    return E_NOTIMPL;
}

IFACEMETHODIMP OleEventSink::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) {
    // Events that arrive after the owner is gone, or without arguments, are acknowledged so the
    // control sees no failure.
    if (!owner_ || !params) return S_OK;
    try {
        return owner_->InvokeEvent(id, params);
    } catch (const std::exception& error) {
        // A std::exception must not cross the COM boundary into the control, so it is shown here
        // and the event still reports success.
        Application::Instance().HandleException(error);
        return S_OK;
    }
}

}  // namespace toolkit
