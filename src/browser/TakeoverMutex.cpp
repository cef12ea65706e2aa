#include "browser/TakeoverMutex.h"

#include <sddl.h>
#include <windows.h>

#include <memory>
#include <string>

namespace browser {

namespace {

using LocalText = std::unique_ptr<wchar_t, decltype(&::LocalFree)>;

// This user's security identifier as text; empty when the token cannot say.
std::wstring UserSid() {
    HANDLE rawToken = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &rawToken)) return {};
    toolkit::UniqueKernelHandle token(rawToken);
    DWORD size = 0;
    ::GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
    std::string buffer(size, '\0');
    LPWSTR sidText = nullptr;
    if (size == 0 || !::GetTokenInformation(token.get(), TokenUser, buffer.data(), size, &size) ||
        !::ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &sidText))
        return {};
    return LocalText(sidText, &::LocalFree).get();
}

}  // namespace

std::wstring TakeoverMutexName() {
    const std::wstring sid = UserSid();
    const std::wstring name = L"Global\\Cardbridge.DefaultBrowserTakeover";
    return sid.empty() ? name : name + L"." + sid;
}

std::optional<toolkit::UniqueOwnedMutex> OwnTakeoverMutex() {
    const std::wstring sid = UserSid();
    // Granted to this user only, so that no other user's copy can hold it open.
    SECURITY_ATTRIBUTES attributes{sizeof attributes, nullptr, FALSE};
    PSECURITY_DESCRIPTOR rawDescriptor = nullptr;
    if (!sid.empty() && ::ConvertStringSecurityDescriptorToSecurityDescriptorW(
                            (L"D:P(A;;GA;;;" + sid + L")").c_str(), SDDL_REVISION_1, &rawDescriptor, nullptr))
        attributes.lpSecurityDescriptor = rawDescriptor;
    std::unique_ptr<void, decltype(&::LocalFree)> descriptor(rawDescriptor, &::LocalFree);
    toolkit::UniqueKernelHandle mutex(::CreateMutexW(&attributes, FALSE, TakeoverMutexName().c_str()));
    if (!mutex) return toolkit::UniqueOwnedMutex();
    const DWORD wait = ::WaitForSingleObject(mutex.get(), 0);
    if (wait != WAIT_OBJECT_0 && wait != WAIT_ABANDONED) return std::nullopt;
    return toolkit::UniqueOwnedMutex(mutex.release());
}

}  // namespace browser
