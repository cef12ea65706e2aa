#include "Document.h"

#include <mshtml.h>
#include <shlwapi.h>

#include "HtmlWindow.h"

namespace standin {

IFACEMETHODIMP Document::QueryInterface(REFIID iid, void** object) {
    // The HTML side is an object of its own in front of this one.
    if (object && iid == __uuidof(IHTMLDocument2)) {
        *object =
            CreateHtmlDocument(static_cast<IDispatch*>(this), reinterpret_cast<void**>(currentEvent_.GetAddressOf()));
        return S_OK;
    }
    static const QITAB table[] = {
        QITABENT(Document, IDispatch),
        QITABENT(Document, ITestDocument),
        {nullptr, 0},
    };
    return ::QISearch(this, table, iid, object);
}

IFACEMETHODIMP_(ULONG) Document::AddRef() {
    return ::InterlockedIncrement(&references_);
}

IFACEMETHODIMP_(ULONG) Document::Release() {
    ULONG count = ::InterlockedDecrement(&references_);
    if (count == 0) delete this;
    return count;
}

IFACEMETHODIMP Document::GetTypeInfoCount(UINT* count) {
    if (count) *count = 0;
    return E_NOTIMPL;
}

IFACEMETHODIMP Document::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info) *info = nullptr;
    return E_NOTIMPL;
}

IFACEMETHODIMP Document::GetBrowser(IWebBrowser2** browser) {
    if (!browser) return E_POINTER;
    *browser = browser_;
    // When browser_ is null, the caller gets a null pointer and E_FAIL.
    if (!browser_) return E_FAIL;
    browser_->AddRef();
    return S_OK;
}

IFACEMETHODIMP Document::GetAddress(BSTR* address) {
    if (!address) return E_POINTER;
    *address = ::SysAllocStringLen(address_.data(), static_cast<UINT>(address_.size()));
    return S_OK;
}

IFACEMETHODIMP Document::GetFieldCount(LONG* count) {
    if (!count) return E_POINTER;
    *count = static_cast<LONG>(fields_.size());
    return S_OK;
}

IFACEMETHODIMP Document::GetField(LONG index, BSTR* name, BSTR* value) {
    if (!name || !value) return E_POINTER;
    // Indexes run from 0 to the count minus 1; with three fields, index 3 gives E_INVALIDARG.
    if (index < 0 || index >= static_cast<LONG>(fields_.size())) return E_INVALIDARG;
    const auto& [fieldName, fieldValue] = fields_[index];
    *name = ::SysAllocStringLen(fieldName.data(), static_cast<UINT>(fieldName.size()));
    *value = ::SysAllocStringLen(fieldValue.data(), static_cast<UINT>(fieldValue.size()));
    return S_OK;
}

IFACEMETHODIMP Document::SetField(LPCWSTR name, LPCWSTR value) {
    if (!name || !value) return E_POINTER;
    for (auto& [fieldName, fieldValue] : fields_) {
        // The name match is exact and case-sensitive, and only the first match is changed.
        if (fieldName == name) {
            fieldValue = value;
            return S_OK;
        }
    }
    fields_.emplace_back(name, value);
    return S_OK;
}

}  // namespace standin
