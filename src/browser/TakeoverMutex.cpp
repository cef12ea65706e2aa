#include "browser/TakeoverMutex.h"

#include <sddl.h>
#include <windows.h>

#include <memory>
#include <string>

#include "toolkit/ProcessUser.h"
#include "toolkit/Text.h"

namespace browser {

namespace {

// This user's security identifier as text; empty when the token cannot say.
std::wstring UserSid() { return toolkit::WideText(toolkit::ProcessUser(::GetCurrentProcess())); }

}  // namespace

std::wstring TakeoverMutexName(const std::wstring& userSid) {
    const std::wstring name = L"Global\\Cardbridge.DefaultBrowserTakeover";
    return userSid.empty() ? name : name + L"." + userSid;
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
    toolkit::UniqueKernelHandle mutex(::CreateMutexW(&attributes, FALSE, TakeoverMutexName(sid).c_str()));
    if (!mutex) return toolkit::UniqueOwnedMutex();
    const DWORD wait = ::WaitForSingleObject(mutex.get(), 0);
    if (wait != WAIT_OBJECT_0 && wait != WAIT_ABANDONED) return std::nullopt;
    return toolkit::UniqueOwnedMutex(mutex.release());
}

}  // namespace browser
