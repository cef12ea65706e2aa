/*
 * Keeps one site pointer, telling the subclass through SiteChanging before each replacement, and
 * answers GetSite by querying that site.
 */
#include "common/SiteHolder.h"

namespace world {

STDMETHODIMP SiteHolder::SetSite(IUnknown* site) {
    SiteChanging(site);
    site_ = site;
    return S_OK;
}

STDMETHODIMP SiteHolder::GetSite(REFIID iid, void** site) {
    if (site == nullptr) return E_POINTER;
    *site = nullptr;
    if (!site_) return E_FAIL;
    return site_->QueryInterface(iid, site);
}

}  // namespace world
