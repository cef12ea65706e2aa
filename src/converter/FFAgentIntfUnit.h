// The Redaviruv agent's interface, and finding the agent in a browser where it
// is loaded as a helper object and publishes itself as a browser property.
#pragma once

#include <exdisp.h>
#include <windows.h>
#include <wrl/client.h>

// Only ConfigureAgent, IsRunning and SaveFormCard are used; the other operations
// are the agent's own and keep their places so the vtable matches the agent's.
// The interface macro confuses the formatter.
// clang-format off
MIDL_INTERFACE("5838DE46-7072-4FCA-9A5C-C09D44D231FE")
IFormFillerAgent : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Reserved1() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved2() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved7() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved8() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved9() = 0;
    virtual HRESULT STDMETHODCALLTYPE ConfigureAgent(LONG value) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved11() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved12() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved13() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved14() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved15() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved16() = 0;
    virtual VARIANT_BOOL STDMETHODCALLTYPE IsRunning() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved18() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved19() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved20() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved21() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved22() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved23() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved24() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved25() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved26() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved27() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved28() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved29() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved30() = 0;
    // name points to a BSTR holding the form card's name; the caller frees it.
    virtual VARIANT_BOOL STDMETHODCALLTYPE SaveFormCard(BSTR* name) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved32() = 0;
};
// clang-format on
__CRT_UUID_DECL(IFormFillerAgent, 0x5838DE46, 0x7072, 0x4FCA, 0x9A, 0x5C, 0xC0, 0x9D, 0x44, 0xD2, 0x31, 0xFE)

// The agent that browser published under its interface identifier, or null when
// there is none or the browser cannot say.
Microsoft::WRL::ComPtr<IFormFillerAgent> GetFormFillerAgent(IWebBrowser2* browser);
