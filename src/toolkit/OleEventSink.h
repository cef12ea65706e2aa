// The sink connected to an embedded OLE control's event interface: every event
// goes to the owning control; an exception from its handler is shown by the
// application and the control's call returns normally.
#pragma once

#include <oaidl.h>

namespace toolkit {

class OleControl;

class OleEventSink final : public IDispatch {
public:
    OleEventSink(OleControl& owner, const IID& eventsId) : owner_(&owner), eventsId_(eventsId) {}
    void Detach() { owner_ = nullptr; }

    IFACEMETHODIMP QueryInterface(REFIID iid, void** object) override;
    IFACEMETHODIMP_(ULONG) AddRef() override;
    IFACEMETHODIMP_(ULONG) Release() override;

    IFACEMETHODIMP GetTypeInfoCount(UINT* count) override;
    IFACEMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
    IFACEMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    IFACEMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override;

private:
    ~OleEventSink() = default;

    LONG references_ = 1;
    OleControl* owner_;
    IID eventsId_;
};

}  // namespace toolkit
