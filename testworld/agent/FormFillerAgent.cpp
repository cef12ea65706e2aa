#include "agent/FormFillerAgent.h"

#include <shlwapi.h>

#include <filesystem>
#include <fstream>

#include "common/ComModule.h"
#include "common/WorldSettings.h"
#include "toolkit/Handles.h"
#include "toolkit/Text.h"

namespace {
// The name the program looks the agent up by, written out on purpose rather than
// derived from the shared header, so that a mistake there shows.
constexpr wchar_t kAgentProperty[] = L"{5838DE46-7072-4FCA-9A5C-C09D44D231FE}";

// The fields the world's RoboForm filled in the browser, one "name=value" a line.
std::string FilledFields(IWebBrowser2* browser) {
    toolkit::UniqueBstr name(world::kFieldsProperty);
    toolkit::UniqueVariant fields;
    if (FAILED(browser->GetProperty(name.get(), fields.get())) || fields->vt != VT_BSTR) return {};
    return toolkit::NarrowText(std::wstring(fields->bstrVal, ::SysStringLen(fields->bstrVal)));
}

bool SaveRequestedToFail(const std::string& card) {
    std::string failing = world::ReadSetting("Agent", "FailSave");
    return failing == "*" ||
           (!failing.empty() && ::lstrcmpiW(toolkit::WideText(failing).c_str(), toolkit::WideText(card).c_str()) == 0);
}
}  // namespace

FormFillerAgent::FormFillerAgent() {
    world::ModuleAddRef();
}

FormFillerAgent::~FormFillerAgent() {
    world::ModuleRelease();
}

STDMETHODIMP FormFillerAgent::QueryInterface(REFIID iid, void** object) {
    static const QITAB interfaces[] = {
        QITABENT(FormFillerAgent, IObjectWithSite),
        QITABENT(FormFillerAgent, IFormFillerAgent),
        {},
    };
    return ::QISearch(this, interfaces, iid, object);
}

STDMETHODIMP_(ULONG) FormFillerAgent::AddRef() {
    return ::InterlockedIncrement(&references_);
}

STDMETHODIMP_(ULONG) FormFillerAgent::Release() {
    LONG left = ::InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return left;
}

void FormFillerAgent::SiteChanging(IUnknown* newSite) {
    if (browser_) Publish(nullptr);
    browser_.Reset();
    if (newSite != nullptr && SUCCEEDED(newSite->QueryInterface(IID_PPV_ARGS(&browser_))))
        Publish(static_cast<IFormFillerAgent*>(this));
}

// Puts value under the agent's property of its browser; null withdraws it.
void FormFillerAgent::Publish(IUnknown* value) {
    toolkit::UniqueBstr name(kAgentProperty);
    toolkit::UniqueVariant published;
    if (value != nullptr) {
        published->vt = VT_UNKNOWN;
        published->punkVal = value;
        value->AddRef();
    }
    browser_->PutProperty(name.get(), *published.get());
}

STDMETHODIMP FormFillerAgent::ConfigureAgent(LONG value) {
    return value == 0 ? S_OK : E_INVALIDARG;
}

STDMETHODIMP_(VARIANT_BOOL) FormFillerAgent::IsRunning() {
    return world::ReadSwitch("Agent", "Running", 1) != 0 ? VARIANT_TRUE : VARIANT_FALSE;
}

// The card file holds the card's name, the page's address and the filled fields.
STDMETHODIMP_(VARIANT_BOOL) FormFillerAgent::SaveFormCard(BSTR* name) {
    if (name == nullptr || *name == nullptr || !browser_) return VARIANT_FALSE;
    try {
        return WriteCard(toolkit::NarrowText(std::wstring(*name, ::SysStringLen(*name)))) ? VARIANT_TRUE
                                                                                          : VARIANT_FALSE;
    } catch (const std::exception&) {
        return VARIANT_FALSE;
    }
}

bool FormFillerAgent::WriteCard(const std::string& card) {
    if (card.empty() || SaveRequestedToFail(card)) return false;
    toolkit::UniqueBstr address;
    if (FAILED(browser_->get_LocationURL(address.put()))) return false;
    ::CreateDirectoryA("C:\\CardbridgeWorld", nullptr);
    ::CreateDirectoryA(world::kCardsFolder, nullptr);
    // Named in UTF-16, so that the card's name shows in the folder as it was given.
    std::filesystem::path cardFile(toolkit::WideText(std::string(world::kCardsFolder) + "\\" + card + ".txt"));
    std::ofstream file(cardFile, std::ios::binary | std::ios::trunc);
    std::string fields = FilledFields(browser_.Get());
    file << card << "\r\n" << toolkit::NarrowText(address.str()) << "\r\n";
    for (size_t start = 0; start < fields.size();) {
        size_t end = fields.find('\n', start);
        if (end == std::string::npos) end = fields.size();
        file << fields.substr(start, end - start) << "\r\n";
        start = end + 1;
    }
    file.close();
    return !file.fail();
}
