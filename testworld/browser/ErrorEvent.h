// The event object a stand-in document's window holds while a script error is
// reported: the error's line, character, code, message and address, read by
// name (in any case) as the browser's own event object offers them.
#pragma once

#include <oaidl.h>

#include <string>
#include <utility>
#include <vector>

#include "toolkit/Handles.h"

namespace standin {

class ErrorEvent final : public IDispatch {
public:
    ErrorEvent(LONG line, LONG character, LONG code, const std::wstring& message, const std::wstring& url);

    IFACEMETHODIMP QueryInterface(REFIID iid, void** object) override;
    IFACEMETHODIMP_(ULONG) AddRef() override;
    IFACEMETHODIMP_(ULONG) Release() override;
    IFACEMETHODIMP GetTypeInfoCount(UINT* count) override;
    IFACEMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
    IFACEMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
    IFACEMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result, EXCEPINFO*,
                          UINT*) override;

private:
    ~ErrorEvent() = default;
    void Add(const wchar_t* name, VARTYPE type, LONG number, const std::wstring& text);

    LONG references_ = 1;
    // Each property's identifier is its place here.
    std::vector<std::pair<std::wstring, toolkit::UniqueVariant>> properties_;
};

}  // namespace standin
