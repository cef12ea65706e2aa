/*
 * Holds one script error as five named, read-only properties behind IDispatch. The constructor
 * fills the list in a fixed order. GetIDsOfNames turns a name into its place in that list, and
 * Invoke hands back a copy of the value at that place. The object starts with one reference, owned
 * by its creator.
 */
#include "ErrorEvent.h"

#include <shlwapi.h>

#include <cwchar>

namespace standin {

// The order of these calls fixes the identifiers: errorLine is 0, errorCharacter 1, errorCode 2,
// errorMessage 3 and errorUrl 4.
ErrorEvent::ErrorEvent(LONG line, LONG character, LONG code, const std::wstring& message, const std::wstring& url) {
    Add(L"errorLine", VT_I4, line, L"");
    Add(L"errorCharacter", VT_I4, character, L"");
    Add(L"errorCode", VT_I4, code, L"");
    Add(L"errorMessage", VT_BSTR, 0, message);
    Add(L"errorUrl", VT_BSTR, 0, url);
}

void ErrorEvent::Add(const wchar_t* name, VARTYPE type, LONG number, const std::wstring& text) {
    toolkit::UniqueVariant value;
    value->vt = type;
    // A text becomes a BSTR of exactly its length, so an embedded null character is kept; a number
    // goes into lVal for VT_I4.
    if (type == VT_BSTR)
        value->bstrVal = ::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    else
        value->lVal = number;
    properties_.emplace_back(name, std::move(value));
}

IFACEMETHODIMP ErrorEvent::QueryInterface(REFIID iid, void** object) {
    static const QITAB table[] = {
        QITABENT(ErrorEvent, IDispatch),
        {nullptr, 0},
    };
    return ::QISearch(this, table, iid, object);
}

IFACEMETHODIMP_(ULONG) ErrorEvent::AddRef() {
    return ::InterlockedIncrement(&references_);
}

IFACEMETHODIMP_(ULONG) ErrorEvent::Release() {
    ULONG count = ::InterlockedDecrement(&references_);
    if (count == 0) delete this;
    return count;
}

IFACEMETHODIMP ErrorEvent::GetTypeInfoCount(UINT* count) {
    if (count) *count = 0;
    return E_NOTIMPL;
}

IFACEMETHODIMP ErrorEvent::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info) *info = nullptr;
    return E_NOTIMPL;
}

IFACEMETHODIMP ErrorEvent::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    // Only one name at a time is resolved; asking for argument names as well is refused.
    if (!names || !ids || count != 1) return E_INVALIDARG;
    for (size_t index = 0; index < properties_.size(); ++index) {
        // _wcsicmp ignores case, so "ErrorLine" and "errorline" both give identifier 0.
        if (::_wcsicmp(properties_[index].first.c_str(), names[0]) != 0) continue;
        ids[0] = static_cast<DISPID>(index);
        return S_OK;
    }
    ids[0] = DISPID_UNKNOWN;
    return DISP_E_UNKNOWNNAME;
}

IFACEMETHODIMP ErrorEvent::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result, EXCEPINFO*,
                                  UINT*) {
    // The identifier is used directly as an index, so anything outside 0 to 4 is refused before
    // the lookup.
    if (id < 0 || id >= static_cast<DISPID>(properties_.size())) return DISP_E_MEMBERNOTFOUND;
    if (!(flags & DISPATCH_PROPERTYGET) || !result) return DISP_E_MEMBERNOTFOUND;
    // VariantCopy gives the caller its own copy, a new BSTR for texts, so the stored values stay
    // as they are and the caller frees what it gets.
    return ::VariantCopy(result, properties_[id].second.get());
}

}  // namespace standin
