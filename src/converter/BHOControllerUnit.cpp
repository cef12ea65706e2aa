#include "converter/BHOControllerUnit.h"

#include <ocidl.h>

#include "toolkit/Text.h"

namespace {
constexpr char kHelperObjectsKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Browser Helper Objects";

// The helper object named by one subkey, sited on browser; null when any step fails.
Microsoft::WRL::ComPtr<IUnknown> CreateSitedHelper(const std::string& name, IWebBrowser2* browser) {
    CLSID clsid;
    if (FAILED(::CLSIDFromString(toolkit::WideText(name).c_str(), &clsid))) return nullptr;
    Microsoft::WRL::ComPtr<IUnknown> helper;
    if (FAILED(::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_PPV_ARGS(&helper))))
        return nullptr;
    Microsoft::WRL::ComPtr<IObjectWithSite> withSite;
    if (FAILED(helper.As(&withSite))) return nullptr;
    // An object that refuses the site is kept all the same.
    withSite->SetSite(browser);
    return helper;
}
}  // namespace

TBHOController::TBHOController(toolkit::Registry& registry) : registry_(registry) {}

TBHOController::~TBHOController() {
    ReleaseHelperObjects();
}

void TBHOController::LoadHelperObjects(IWebBrowser2* browser) {
    toolkit::RegistryCursor registry(HKEY_LOCAL_MACHINE, registry_);
    // Opened with full access and never created: without either, nothing loads.
    if (!registry.OpenKey(kHelperObjectsKey, toolkit::KeyAccess::Read)) return;
    for (const std::string& name : registry.SubkeyNames()) {
        if (auto helper = CreateSitedHelper(name, browser)) {
            HelperInstances.push_back(std::move(helper));
            HelperClsids.push_back(name);
        }
    }
}

void TBHOController::ReleaseHelperObjects() {
    for (auto& instance : HelperInstances) instance.Reset();
}
