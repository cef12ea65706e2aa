// The takeover mutex is this user's alone: no other user may open it, so that
// none can hold it to keep this user's repair away.
#include <gtest/gtest.h>

#include <memory>

#include "browser/TakeoverMutex.h"
#include "toolkit/ProcessUser.h"
#include "toolkit/Text.h"

// After windows.h.
#include <aclapi.h>
#include <sddl.h>

namespace {

using LocalMemory = std::unique_ptr<void, decltype(&::LocalFree)>;

TEST(TakeoverMutex, GrantsThisUserOnly) {
    std::optional<toolkit::UniqueOwnedMutex> mutex = browser::OwnTakeoverMutex();
    ASSERT_TRUE(mutex && *mutex);
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR rawDescriptor = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, ::GetSecurityInfo(mutex->get(), SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                               nullptr, &dacl, nullptr, &rawDescriptor));
    LocalMemory descriptor(rawDescriptor, &::LocalFree);
    ASSERT_NE(nullptr, dacl);

    const std::wstring sidText = toolkit::WideText(toolkit::ProcessUser(::GetCurrentProcess()));
    PSID rawUser = nullptr;
    ASSERT_TRUE(::ConvertStringSidToSidW(sidText.c_str(), &rawUser));
    LocalMemory user(rawUser, &::LocalFree);

    ACL_SIZE_INFORMATION size{};
    ASSERT_TRUE(::GetAclInformation(dacl, &size, sizeof size, AclSizeInformation));
    ASSERT_EQ(1u, size.AceCount);
    void* rawAce = nullptr;
    ASSERT_TRUE(::GetAce(dacl, 0, &rawAce));
    const auto* ace = static_cast<const ACCESS_ALLOWED_ACE*>(rawAce);
    EXPECT_EQ(ACCESS_ALLOWED_ACE_TYPE, ace->Header.AceType);
    EXPECT_TRUE(::EqualSid(const_cast<DWORD*>(&ace->SidStart), rawUser));
    // Windows stores the rights mapped to the mutex's own, Wine as given.
    ACCESS_MASK rights = ace->Mask;
    GENERIC_MAPPING mutexRights{STANDARD_RIGHTS_READ | MUTANT_QUERY_STATE, STANDARD_RIGHTS_WRITE,
                                STANDARD_RIGHTS_EXECUTE | SYNCHRONIZE, MUTEX_ALL_ACCESS};
    ::MapGenericMask(&rights, &mutexRights);
    EXPECT_EQ(static_cast<ACCESS_MASK>(MUTEX_ALL_ACCESS), rights & MUTEX_ALL_ACCESS);
}

}  // namespace
