/*
 * A scripting object with one method, GoFill, reached through IDispatch without type information.
 * Invoke checks the call's shape and turns C++ exceptions into DISP_E_EXCEPTION with a
 * description. GoFill reads the path of the last passcard handed over from the settings and loads
 * it. It then finds the browser that holds the given document, puts the joined field values on
 * that browser as a property and navigates it to the passcard's address. Each object holds a
 * module reference for its lifetime, so DllCanUnloadNow answers S_FALSE while one lives.
 */
#include "roboform/FormFiller.h"

#include <shlwapi.h>
#include <wrl/client.h>

#include "browser/StandInBrowser.h"
#include "common/ComModule.h"
#include "common/Passcard.h"
#include "common/WorldSettings.h"
#include "toolkit/Error.h"
#include "toolkit/Handles.h"
#include "toolkit/Text.h"

namespace {
// The dispatch identifier GetIDsOfNames gives for GoFill.
constexpr DISPID kGoFill = 1;

// The browser that holds document: the world's browser control tells it through
// its document's own interface.
Microsoft::WRL::ComPtr<IWebBrowser2> BrowserOf(IDispatch* document) {
    // Throws unless the document answers ITestDocument and that interface gives back its browser.
    Microsoft::WRL::ComPtr<ITestDocument> worldDocument;
    Microsoft::WRL::ComPtr<IWebBrowser2> browser;
    if (FAILED(document->QueryInterface(IID_PPV_ARGS(&worldDocument))) || FAILED(worldDocument->GetBrowser(&browser)))
        throw toolkit::Error("RoboForm cannot find the browser of this document");
    return browser;
}

// Joins the fields with newlines and no trailing newline: fields a and b give "a", a newline, "b".
std::string JoinFields(const std::vector<std::string>& fields) {
    std::string joined;
    for (const auto& field : fields) joined += (joined.empty() ? "" : "\n") + field;
    return joined;
}
}  // namespace

FormFiller::FormFiller() {
    world::ModuleAddRef();
}

FormFiller::~FormFiller() {
    world::ModuleRelease();
}

STDMETHODIMP FormFiller::QueryInterface(REFIID iid, void** object) {
    // Only IDispatch is listed; QISearch answers IUnknown from the first entry.
    static const QITAB interfaces[] = {
        QITABENT(FormFiller, IDispatch),
        {},
    };
    return ::QISearch(this, interfaces, iid, object);
}

STDMETHODIMP_(ULONG) FormFiller::AddRef() {
    return ::InterlockedIncrement(&references_);
}

STDMETHODIMP_(ULONG) FormFiller::Release() {
    LONG left = ::InterlockedDecrement(&references_);
    // Deleting the object runs the destructor, which gives back the module reference.
    if (left == 0) delete this;
    return left;
}

STDMETHODIMP FormFiller::GetTypeInfoCount(UINT* count) {
    if (count == nullptr) return E_POINTER;
    *count = 0;
    return S_OK;
}

STDMETHODIMP FormFiller::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    // There is no type information: the count is 0 and every index is rejected.
    if (info != nullptr) *info = nullptr;
    return DISP_E_BADINDEX;
}

STDMETHODIMP FormFiller::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    if (names == nullptr || ids == nullptr || count == 0) return E_POINTER;
    // Every id is set to DISPID_UNKNOWN first, so no unknown name keeps a stale id; the name is
    // matched without regard to case.
    for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
    if (count != 1 || ::lstrcmpiW(names[0], L"GoFill") != 0) return DISP_E_UNKNOWNNAME;
    ids[0] = kGoFill;
    return S_OK;
}

// "GoFill" takes exactly one positional argument, the document, as VT_DISPATCH.
STDMETHODIMP FormFiller::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                                EXCEPINFO* exception, UINT* argumentError) {
    if (id != kGoFill) return DISP_E_MEMBERNOTFOUND;
    if (!(flags & DISPATCH_METHOD)) return DISP_E_MEMBERNOTFOUND;
    if (parameters == nullptr) return E_INVALIDARG;
    if (parameters->cNamedArgs != 0) return DISP_E_NONAMEDARGS;
    if (parameters->cArgs != 1) return DISP_E_BADPARAMCOUNT;
    if (parameters->rgvarg[0].vt != VT_DISPATCH) {
        // Index 0 is reported as the argument of the wrong type.
        if (argumentError != nullptr) *argumentError = 0;
        return DISP_E_TYPEMISMATCH;
    }
    // GoFill returns nothing, so result is left empty.
    if (result != nullptr) ::VariantInit(result);
    try {
        GoFill(parameters->rgvarg[0].pdispVal);
        return S_OK;
    } catch (const std::exception& error) {
        if (exception != nullptr) {
            *exception = {};
            // Only exceptions derived from std::exception are caught here; the message becomes the
            // description.
            exception->bstrSource = ::SysAllocString(L"RoboForm.FormFiller");
            exception->bstrDescription = ::SysAllocString(toolkit::WideText(error.what()).c_str());
            exception->scode = E_FAIL;
        }
        return DISP_E_EXCEPTION;
    }
}

void FormFiller::GoFill(IDispatch* document) {
    if (document == nullptr) throw toolkit::Error("RoboForm was given no document to fill");
    // An empty setting means that no passcard has been handed over.
    std::string path = world::ReadSetting("RoboForm", "LastPasscard");
    if (path.empty()) throw toolkit::Error("RoboForm has not been handed a passcard");
    world::Passcard passcard = world::ReadPasscard(path);
    // An empty address is taken as a sign that the passcard could not be read.
    if (passcard.address.empty()) throw toolkit::Error("RoboForm cannot read the passcard " + path);
    auto browser = BrowserOf(document);
    toolkit::UniqueBstr fieldsName(world::kFieldsProperty);
    toolkit::UniqueVariant fields;
    fields->vt = VT_BSTR;
    fields->bstrVal = ::SysAllocString(toolkit::WideText(JoinFields(passcard.fields)).c_str());
    // The property is put before navigating, so the fields are already on the browser when the
    // navigation starts.
    toolkit::OleCheck(browser->PutProperty(fieldsName.get(), *fields.get()));
    toolkit::UniqueBstr address(toolkit::WideText(passcard.address));
    toolkit::UniqueVariant empty;
    // Empty variants stand for the flags, target frame, post data and headers, none of which are
    // given.
    toolkit::OleCheck(browser->Navigate(address.get(), empty.get(), empty.get(), empty.get(), empty.get()));
}
