#include "catalogue/RoboForm.h"

#include <shellapi.h>
#include <wrl/client.h>

#include "toolkit/Automation.h"
#include "toolkit/Text.h"

namespace catalogue {

toolkit::UniqueVariant CreateRoboFormObject() {
    CLSID clsid;
    if (FAILED(::CLSIDFromProgID(L"RoboForm.FormFiller", &clsid))) return toolkit::NullValue();
    Microsoft::WRL::ComPtr<IDispatch> object;
    if (FAILED(::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_PPV_ARGS(&object))))
        return toolkit::NullValue();
    return toolkit::DispatchValue(object.Get());
}

void RoboFormGoFill(const VARIANT& roboFormObject, IDispatch* document) {
    std::vector<toolkit::UniqueVariant> arguments;
    arguments.push_back(toolkit::DispatchValue(document));
    toolkit::Invoke(roboFormObject, L"GoFill", DISPATCH_METHOD, std::move(arguments));
}

void ShellGoFill(const std::string& passcardPath) {
    ::ShellExecuteW(nullptr, L"GoFill", toolkit::WideText(passcardPath).c_str(), nullptr, nullptr, SW_HIDE);
}

}  // namespace catalogue
