// RoboForm's automation object in the test world: "GoFill" makes the browser
// holding the given document load the page of the passcard that the verb
// handler last received, and fills that page's fields.
#pragma once

#include <exdisp.h>
#include <oaidl.h>

// {E430E8BF-AAEF-49BC-B8CC-75DB017AE7E4}
inline constexpr CLSID CLSID_WorldFormFiller = {
    0xE430E8BF, 0xAAEF, 0x49BC, {0xB8, 0xCC, 0x75, 0xDB, 0x01, 0x7A, 0xE7, 0xE4}};

class FormFiller final : public IDispatch {
public:
    FormFiller();

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    STDMETHODIMP GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
    STDMETHODIMP Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                        EXCEPINFO* exception, UINT* argumentError) override;

private:
    ~FormFiller();
    // Raises a toolkit::Error when the page cannot be filled.
    void GoFill(IDispatch* document);

    LONG references_ = 1;
};
