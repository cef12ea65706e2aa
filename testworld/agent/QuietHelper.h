// Another add-on's browser helper object, as users have several: it only keeps
// its site. It lets tests load more than one helper object.
#pragma once

#include "common/SiteHolder.h"

// {F214CEA2-FD41-443F-9123-E1194B16783E}
inline constexpr CLSID CLSID_WorldQuietHelper = {
    0xF214CEA2, 0xFD41, 0x443F, {0x91, 0x23, 0xE1, 0x19, 0x4B, 0x16, 0x78, 0x3E}};

class QuietHelper final : public world::SiteHolder {
public:
    QuietHelper();

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

private:
    ~QuietHelper() override;

    LONG references_ = 1;
};
