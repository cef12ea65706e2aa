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

bool ShellGoFill(const std::string& passcardPath) {
    std::wstring path = toolkit::WideText(passcardPath);
    // Windows finds no such verb for a folder; Wine's shell starts a program for
    // it all the same, and no page ever comes of that.
    DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
    SHELLEXECUTEINFOW verb{sizeof verb};
    // The run reports a passcard whose verb cannot start; the shell's own error box would hold the run up.
    verb.fMask = SEE_MASK_FLAG_NO_UI;
    verb.lpVerb = L"GoFill";
    verb.lpFile = path.c_str();
    verb.nShow = SW_HIDE;
    return ::ShellExecuteExW(&verb) != FALSE;
}

}  // namespace catalogue
