// The document a stand-in browser shows: an automation object that knows its
// browser, its address and its form fields, with an HTML side (IHTMLDocument2)
// whose window offers the event of a script error while one is reported.
#pragma once

#include <oaidl.h>
#include <wrl/client.h>

#include <string>
#include <utility>
#include <vector>

#include "StandInBrowser.h"

namespace standin {

class Document final : public IDispatch, public ITestDocument {
public:
    Document(IWebBrowser2* browser, std::wstring address, std::vector<std::pair<std::wstring, std::wstring>> fields)
        : browser_(browser), address_(std::move(address)), fields_(std::move(fields)) {}
    // The browser is going away; the document no longer names it.
    void Detach() { browser_ = nullptr; }
    const std::wstring& Address() const { return address_; }
    // The event object its window offers (get_event); null when no event is going on.
    void SetCurrentEvent(Microsoft::WRL::ComPtr<IDispatch> event) { currentEvent_ = std::move(event); }

    IFACEMETHODIMP QueryInterface(REFIID iid, void** object) override;
    IFACEMETHODIMP_(ULONG) AddRef() override;
    IFACEMETHODIMP_(ULONG) Release() override;

    IFACEMETHODIMP GetTypeInfoCount(UINT* count) override;
    IFACEMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
    IFACEMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
    IFACEMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return DISP_E_MEMBERNOTFOUND;
    }

    IFACEMETHODIMP GetBrowser(IWebBrowser2** browser) override;
    IFACEMETHODIMP GetAddress(BSTR* address) override;
    IFACEMETHODIMP GetFieldCount(LONG* count) override;
    IFACEMETHODIMP GetField(LONG index, BSTR* name, BSTR* value) override;
    IFACEMETHODIMP SetField(LPCWSTR name, LPCWSTR value) override;

private:
    ~Document() = default;

    LONG references_ = 1;
    IWebBrowser2* browser_;  // not counted: the browser owns its document
    std::wstring address_;
    std::vector<std::pair<std::wstring, std::wstring>> fields_;
    Microsoft::WRL::ComPtr<IDispatch> currentEvent_;
};

}  // namespace standin
