/*
 * Opens the token of a process and returns its user's SID as UTF-8 text, or empty text at any
 * failure.
 */
#include "toolkit/ProcessUser.h"

#include <sddl.h>

#include <memory>

#include "toolkit/Handles.h"
#include "toolkit/Text.h"

namespace toolkit {

std::string ProcessUser(HANDLE process) {
    HANDLE rawToken = nullptr;
    if (!::OpenProcessToken(process, TOKEN_QUERY, &rawToken)) return {};
    UniqueKernelHandle token(rawToken);
    DWORD size = 0;
    ::GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
    std::string buffer(size, '\0');
    LPWSTR sidText = nullptr;
    if (size == 0 || !::GetTokenInformation(token.get(), TokenUser, buffer.data(), size, &size) ||
        !::ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &sidText))
        return {};
    // The text from ConvertSidToStringSidW is freed with LocalFree only after NarrowText has
    // copied it.
    std::unique_ptr<wchar_t, decltype(&::LocalFree)> owned(sidText, &::LocalFree);
    return NarrowText(sidText);
}

}  // namespace toolkit
