/*
 * Calls automation objects late-bound. A member name is looked up with GetIDsOfNames, its
 * arguments are reversed into DISPPARAMS, and Invoke's result is returned as an owned value. An
 * exception the object raises becomes an Error carrying its description or the system text for its
 * code; other failing results go to OleCheck.
 */
#include "toolkit/Automation.h"

#include "toolkit/Error.h"
#include "toolkit/Text.h"

namespace toolkit {

// AddRef gives the value a reference of its own, so the caller keeps theirs; a null object gives a
// VT_DISPATCH value holding null.
UniqueVariant DispatchValue(IDispatch* object) {
    UniqueVariant value;
    value->vt = VT_DISPATCH;
    value->pdispVal = object;
    if (object != nullptr) object->AddRef();
    return value;
}

UniqueVariant NullValue() {
    UniqueVariant value;
    value->vt = VT_NULL;
    return value;
}

namespace {
// The text of an exception an automation object raised: its description, or the
// system's text for its code.
std::string ExceptionText(EXCEPINFO& info, HRESULT hr) {
    // Some objects fill in the exception only on request, so the description may be empty until
    // this runs.
    if (info.pfnDeferredFillIn != nullptr) info.pfnDeferredFillIn(&info);
    // The three strings in info are taken into holders, so the source and help file, though
    // unread, go with the description.
    UniqueBstr source, description, helpFile;
    *source.put() = info.bstrSource;
    *description.put() = info.bstrDescription;
    *helpFile.put() = info.bstrHelpFile;
    std::string text = NarrowText(description.str());
    if (!text.empty()) return text;
    // The code comes from scode, then from wCode, then from Invoke's own result; for example,
    // wCode 5 becomes MAKE_HRESULT(1, FACILITY_ITF, 5), 0x80040005.
    HRESULT code = info.scode != 0 ? info.scode : (info.wCode != 0 ? MAKE_HRESULT(1, FACILITY_ITF, info.wCode) : hr);
    return SystemErrorText(static_cast<DWORD>(code));
}

// Invoke takes its arguments last first.
UniqueVariant InvokeId(IDispatch* object, DISPID id, LCID locale, WORD kind, std::vector<UniqueVariant> arguments) {
    // The VARIANTs are copied bit for bit while arguments keeps owning them until return:
    // arguments (a, b, c) reach Invoke as rgvarg [c, b, a].
    std::vector<VARIANT> reversed;
    for (auto it = arguments.rbegin(); it != arguments.rend(); ++it) reversed.push_back(*it->get());
    // No named arguments are passed.
    DISPPARAMS parameters = {reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    UniqueVariant result;
    EXCEPINFO info = {};
    UINT argumentError = 0;
    HRESULT hr = object->Invoke(id, IID_NULL, locale, kind, &parameters, result.put(), &info, &argumentError);
    // Only DISP_E_EXCEPTION fills info; any other failure is left to OleCheck.
    if (hr == DISP_E_EXCEPTION) throw Error(ExceptionText(info, hr));
    OleCheck(hr);
    return result;
}

HRESULT LookUpName(IDispatch* object, const std::wstring& name, LCID locale, DISPID& id) {
    // GetIDsOfNames takes a non-const array, but the name is only read.
    LPOLESTR names[] = {const_cast<LPOLESTR>(name.c_str())};
    return object->GetIDsOfNames(IID_NULL, names, 1, locale, &id);
}
}  // namespace

UniqueVariant Invoke(IDispatch* object, const std::wstring& name, WORD kind, std::vector<UniqueVariant> arguments) {
    // A null object gets the same text as a value that holds no object.
    if (object == nullptr) throw Error("Invalid variant operation");
    DISPID id = DISPID_UNKNOWN;
    // Every lookup failure is reported as an unsupported method, not only an unknown name.
    if (FAILED(LookUpName(object, name, LOCALE_USER_DEFAULT, id)))
        throw Error(FormatMessageText("Method '%s' not supported by automation object", NarrowText(name)));
    return InvokeId(object, id, LOCALE_USER_DEFAULT, kind, std::move(arguments));
}

UniqueVariant ReadProperty(IDispatch* object, const std::wstring& name, LCID locale) {
    if (object == nullptr) throw Error("Invalid variant operation");
    DISPID id = DISPID_UNKNOWN;
    HRESULT hr = LookUpName(object, name, locale, id);
    // Only an unknown name gets this text; other lookup failures go to OleCheck's handling.
    if (hr == DISP_E_UNKNOWNNAME) throw Error(FormatMessageText("'%s' not supported.", NarrowText(name)));
    OleCheck(hr);
    return InvokeId(object, id, locale, DISPATCH_PROPERTYGET, {});
}

UniqueVariant Invoke(const VARIANT& object, const std::wstring& name, WORD kind, std::vector<UniqueVariant> arguments) {
    // Only a plain VT_DISPATCH is accepted; VT_UNKNOWN or a by-reference object raises the error.
    if (object.vt != VT_DISPATCH) throw Error("Invalid variant operation");
    return Invoke(object.pdispVal, name, kind, std::move(arguments));
}

}  // namespace toolkit
