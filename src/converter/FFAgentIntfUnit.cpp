#include "converter/FFAgentIntfUnit.h"

#include "toolkit/Handles.h"

// Asks the browser for the property named by the agent interface's identifier string and narrows
// it to that interface, returning null at any failed step.
Microsoft::WRL::ComPtr<IFormFillerAgent> GetFormFillerAgent(IWebBrowser2* browser) {
    if (browser == nullptr) return nullptr;
    // The property is named by the interface identifier in registry text form.
    toolkit::UniqueCoTaskMem<wchar_t> text;
    if (FAILED(::StringFromCLSID(__uuidof(IFormFillerAgent), text.put()))) return nullptr;
    toolkit::UniqueBstr name(text.get());
    toolkit::UniqueVariant value;
    if (FAILED(browser->GetProperty(name.get(), value.get()))) return nullptr;
    if (value->vt == VT_EMPTY) return nullptr;
    // The conversion is done in place, so a dispatch value also becomes an IUnknown for the query.
    if (FAILED(::VariantChangeType(value.get(), value.get(), 0, VT_UNKNOWN)) || value->punkVal == nullptr)
        return nullptr;
    Microsoft::WRL::ComPtr<IFormFillerAgent> agent;
    if (FAILED(value->punkVal->QueryInterface(IID_PPV_ARGS(&agent)))) return nullptr;
    return agent;
}
