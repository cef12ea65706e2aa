// Loads every browser helper object registered on the system into one browser,
// so that the Redaviruv agent runs inside the converter's own browser.
#pragma once

#include <exdisp.h>
#include <wrl/client.h>

#include <string>
#include <vector>

#include "toolkit/Registry.h"

class TBHOController {
public:
    explicit TBHOController(toolkit::Registry& registry = toolkit::Registry::System());
    ~TBHOController();
    TBHOController(const TBHOController&) = delete;
    TBHOController& operator=(const TBHOController&) = delete;

    // Creates each registered helper object and sites it on browser. Every
    // failure is silent: the object concerned is skipped.
    void LoadHelperObjects(IWebBrowser2* browser);
    // Drops the references to the loaded objects without taking their site away.
    void ReleaseHelperObjects();

    // The subkey name of each loaded object, and the object at the same position
    // (null once released).
    const std::vector<std::string>& LoadedClsids() const { return HelperClsids; }
    const std::vector<Microsoft::WRL::ComPtr<IUnknown>>& LoadedInstances() const { return HelperInstances; }

private:
    toolkit::Registry& registry_;
    std::vector<std::string> HelperClsids;
    std::vector<Microsoft::WRL::ComPtr<IUnknown>> HelperInstances;
};
