// IObjectWithSite as browser helper objects implement it: the site is kept
// until it is replaced, and the object hears of every change.
#pragma once

#include <ocidl.h>
#include <wrl/client.h>

namespace world {

class SiteHolder : public IObjectWithSite {
public:
    STDMETHODIMP SetSite(IUnknown* site) override;
    STDMETHODIMP GetSite(REFIID iid, void** site) override;

protected:
    virtual ~SiteHolder() = default;
    virtual void SiteChanging(IUnknown* /*newSite*/) {}
    IUnknown* Site() const { return site_.Get(); }

private:
    Microsoft::WRL::ComPtr<IUnknown> site_;
};

}  // namespace world
