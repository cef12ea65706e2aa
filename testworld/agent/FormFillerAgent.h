// The Redaviruv agent of the test world: a browser helper object that publishes
// itself in its browser, answers whether Redaviruv runs, and saves the page of
// its browser as a form card file.
#pragma once

#include <string>

#include "common/SiteHolder.h"
#include "converter/FFAgentIntfUnit.h"

// {560E4A16-2095-4FEB-87DF-3F78B062CCA4}
inline constexpr CLSID CLSID_WorldFormFillerAgent = {
    0x560E4A16, 0x2095, 0x4FEB, {0x87, 0xDF, 0x3F, 0x78, 0xB0, 0x62, 0xCC, 0xA4}};

// The operations nobody should call answer with their own position, so that a
// caller using a wrong layout sees at once which slot it reached.
#define WORLD_AGENT_PLACEHOLDER(n)        \
    STDMETHODIMP Reserved##n() override { \
        return PlaceholderAnswer(n);      \
    }

class FormFillerAgent final : public world::SiteHolder, public IFormFillerAgent {
public:
    FormFillerAgent();

    static HRESULT PlaceholderAnswer(int position) {
        return MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x200 + position);
    }

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    STDMETHODIMP ConfigureAgent(LONG value) override;
    STDMETHODIMP_(VARIANT_BOOL) IsRunning() override;
    STDMETHODIMP_(VARIANT_BOOL) SaveFormCard(BSTR* name) override;

    WORLD_AGENT_PLACEHOLDER(1)
    WORLD_AGENT_PLACEHOLDER(2)
    WORLD_AGENT_PLACEHOLDER(3)
    WORLD_AGENT_PLACEHOLDER(4)
    WORLD_AGENT_PLACEHOLDER(5)
    WORLD_AGENT_PLACEHOLDER(6)
    WORLD_AGENT_PLACEHOLDER(7)
    WORLD_AGENT_PLACEHOLDER(8)
    WORLD_AGENT_PLACEHOLDER(9)
    WORLD_AGENT_PLACEHOLDER(11)
    WORLD_AGENT_PLACEHOLDER(12)
    WORLD_AGENT_PLACEHOLDER(13)
    WORLD_AGENT_PLACEHOLDER(14)
    WORLD_AGENT_PLACEHOLDER(15)
    WORLD_AGENT_PLACEHOLDER(16)
    WORLD_AGENT_PLACEHOLDER(18)
    WORLD_AGENT_PLACEHOLDER(19)
    WORLD_AGENT_PLACEHOLDER(20)
    WORLD_AGENT_PLACEHOLDER(21)
    WORLD_AGENT_PLACEHOLDER(22)
    WORLD_AGENT_PLACEHOLDER(23)
    WORLD_AGENT_PLACEHOLDER(24)
    WORLD_AGENT_PLACEHOLDER(25)
    WORLD_AGENT_PLACEHOLDER(26)
    WORLD_AGENT_PLACEHOLDER(27)
    WORLD_AGENT_PLACEHOLDER(28)
    WORLD_AGENT_PLACEHOLDER(29)
    WORLD_AGENT_PLACEHOLDER(30)
    WORLD_AGENT_PLACEHOLDER(32)

private:
    ~FormFillerAgent() override;
    void SiteChanging(IUnknown* newSite) override;
    void Publish(IUnknown* value);
    bool WriteCard(const std::string& card);

    LONG references_ = 1;
    Microsoft::WRL::ComPtr<IWebBrowser2> browser_;
};

#undef WORLD_AGENT_PLACEHOLDER
