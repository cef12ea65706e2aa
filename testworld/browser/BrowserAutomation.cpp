// The stand-in browser's automation side: IDispatch, IWebBrowser2 and its property bag.
#include <exdispid.h>
#include <shlobj.h>

#include "Browser.h"

using Microsoft::WRL::ComPtr;

namespace standin {

namespace {
constexpr DISPID kApplication = 200;
constexpr DISPID kDocument = 203;

// A null BSTR becomes an empty string; SysStringLen keeps the full length, embedded nulls
// included.
std::wstring Text(BSTR text) {
    return text ? std::wstring(text, ::SysStringLen(text)) : std::wstring();
}
}  // namespace

// Reports no type information, so callers must late-bind through Invoke with known DISPIDs.
IFACEMETHODIMP Browser::GetTypeInfoCount(UINT* count) {
    if (count) *count = 0;
    return E_NOTIMPL;
}

IFACEMETHODIMP Browser::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info) *info = nullptr;
    return E_NOTIMPL;
}

// Late-bound reads of the two properties hosts read by identifier.
IFACEMETHODIMP Browser::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result, EXCEPINFO*, UINT*) {
    // Only property reads that come with a result slot are served; method calls and property puts
    // are refused.
    if (!(flags & DISPATCH_PROPERTYGET) || !result) return DISP_E_MEMBERNOTFOUND;
    ::VariantInit(result);
    IDispatch* value = nullptr;
    HRESULT hr = DISP_E_MEMBERNOTFOUND;
    if (id == kApplication) hr = get_Application(&value);
    // For example, id 203 before any page is shown: get_Document gives S_FALSE and a null pointer,
    // which still counts as success, so the caller gets VT_DISPATCH holding null and S_FALSE.
    if (id == kDocument) hr = get_Document(&value);
    if (SUCCEEDED(hr)) {
        result->vt = VT_DISPATCH;
        result->pdispVal = value;
    }
    return hr;
}

IFACEMETHODIMP Browser::Navigate(BSTR url, VARIANT* flags, VARIANT* target, VARIANT* postData, VARIANT* headers) {
    StartNavigation(Text(url), flags, target, postData, headers);
    return S_OK;
}

IFACEMETHODIMP Browser::Navigate2(VARIANT* url, VARIANT* flags, VARIANT* target, VARIANT* postData, VARIANT* headers) {
    if (!url) return E_POINTER;
    // A VARIANT passed by reference is unwrapped one level, as script callers often pass it.
    const VARIANT* address = url->vt == (VT_VARIANT | VT_BYREF) ? url->pvarVal : url;
    if (address->vt == VT_BSTR) {
        StartNavigation(Text(address->bstrVal), flags, target, postData, headers);
        return S_OK;
    }
    // Besides a string, only a byte array holding a shell item ID list is accepted.
    if (address->vt != (VT_ARRAY | VT_UI1) || !address->parray) return E_INVALIDARG;
    // A shell item list: the item's path in the file system.
    void* items = nullptr;
    if (FAILED(::SafeArrayAccessData(address->parray, &items))) return E_INVALIDARG;
    wchar_t path[MAX_PATH] = {};
    // The path is copied out while the array is locked, and the lock is released before
    // navigating; an ID list with no file-system path gives E_INVALIDARG.
    BOOL found = ::SHGetPathFromIDListW(static_cast<LPCITEMIDLIST>(items), path);
    ::SafeArrayUnaccessData(address->parray);
    if (!found) return E_INVALIDARG;
    StartNavigation(path, flags, target, postData, headers);
    return S_OK;
}

// The browser object is its own automation object, as the real control's is.
IFACEMETHODIMP Browser::get_Application(IDispatch** application) {
    if (!application) return E_POINTER;
    *application = static_cast<IWebBrowser2*>(this);
    // The cast picks the IWebBrowser2 base, so the caller gets an IDispatch of this same object,
    // and the added reference is the caller's.
    AddRef();
    return S_OK;
}

IFACEMETHODIMP Browser::get_Document(IDispatch** document) {
    if (!document) return E_POINTER;
    *document = nullptr;
    if (!document_) return S_FALSE;
    *document = static_cast<IDispatch*>(document_.Get());
    document_->AddRef();
    return S_OK;
}

IFACEMETHODIMP Browser::get_LocationURL(BSTR* url) {
    if (!url) return E_POINTER;
    *url = ::SysAllocStringLen(address_.data(), static_cast<UINT>(address_.size()));
    return S_OK;
}

IFACEMETHODIMP Browser::get_Busy(VARIANT_BOOL* busy) {
    if (!busy) return E_POINTER;
    *busy = loads_.empty() && completions_.empty() ? VARIANT_FALSE : VARIANT_TRUE;
    return S_OK;
}

IFACEMETHODIMP Browser::get_ReadyState(READYSTATE* state) {
    if (!state) return E_POINTER;
    *state = loads_.empty() && completions_.empty() ? READYSTATE_COMPLETE : READYSTATE_LOADING;
    return S_OK;
}

IFACEMETHODIMP Browser::PutProperty(BSTR name, VARIANT value) {
    toolkit::UniqueVariant copy;
    // A deep copy, so the caller keeps ownership of value and may clear it afterwards.
    HRESULT hr = ::VariantCopy(copy.get(), &value);
    if (FAILED(hr)) return hr;
    properties_[Text(name)] = std::move(copy);
    return S_OK;
}

IFACEMETHODIMP Browser::GetProperty(BSTR name, VARIANT* value) {
    if (!value) return E_POINTER;
    ::VariantInit(value);
    auto found = properties_.find(Text(name));
    // Absent and stored-empty look the same to the caller: both give S_OK with an empty VARIANT.
    if (found == properties_.end()) return S_OK;
    return ::VariantCopy(value, found->second.get());
}

}  // namespace standin
