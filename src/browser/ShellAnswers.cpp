#include "browser/ShellAnswers.h"

#include <windows.h>
#include <shlwapi.h>
#include <shobjidl.h>
#include <wrl/client.h>

#include "toolkit/Handles.h"
#include "toolkit/Text.h"

namespace browser {

namespace {

// Known to the shell from Windows 8 (the flag) and Windows 10 (the string);
// the headers for Windows 7 leave them out. An older shell refuses them.
constexpr ASSOCF kIsProtocol = static_cast<ASSOCF>(0x00001000);  // ASSOCF_IS_PROTOCOL
constexpr ASSOCSTR kProgId = static_cast<ASSOCSTR>(20);          // ASSOCSTR_PROGID

}  // namespace

// A shell that cannot answer (Windows 7, Wine) gives nothing: the recorded
// choices, which the callers read as well, tell then.
std::string AssocClassAnswer(const std::string& name, bool isFile) {
    const ASSOCF flags = isFile ? static_cast<ASSOCF>(ASSOCF_NONE) : kIsProtocol;
    DWORD length = 0;
    const std::wstring wideName = toolkit::WideText(name);
    if (::AssocQueryStringW(flags, kProgId, wideName.c_str(), nullptr, nullptr, &length) != S_FALSE || length == 0)
        return {};
    std::wstring answer(length, L'\0');
    if (FAILED(::AssocQueryStringW(flags, kProgId, wideName.c_str(), nullptr, answer.data(), &length))) return {};
    return toolkit::NarrowText(answer.c_str());
}

std::string RegistrationClassAnswer(const std::string& name, bool isFile) {
    Microsoft::WRL::ComPtr<IApplicationAssociationRegistration> registration;
    if (FAILED(::CoCreateInstance(CLSID_ApplicationAssociationRegistration, nullptr, CLSCTX_INPROC_SERVER,
                                  IID_PPV_ARGS(&registration))))
        return {};
    toolkit::UniqueCoTaskMem<wchar_t> answer;
    if (FAILED(registration->QueryCurrentDefault(
            toolkit::WideText(name).c_str(), isFile ? AT_FILEEXTENSION : AT_URLPROTOCOL, AL_EFFECTIVE, answer.put())) ||
        !answer.get())
        return {};
    return toolkit::NarrowText(answer.get());
}

std::vector<std::string> ShellAnswers(const std::string& name, bool isFile) {
    std::vector<std::string> answers;
    for (std::string answer : {AssocClassAnswer(name, isFile), RegistrationClassAnswer(name, isFile)})
        if (!answer.empty()) answers.push_back(std::move(answer));
    return answers;
}

}  // namespace browser
