/*
 * Lists the registry views a test should check, adding the 64-bit view only when this process runs
 * under WoW64.
 */
#include "support/RegistryViews.h"

#include <gtest/gtest.h>

namespace testsupport {

bool UnderWow64() {
    BOOL wow64 = FALSE;
    // A failed query fails the test and is treated as not running under WoW64.
    EXPECT_TRUE(::IsWow64Process(::GetCurrentProcess(), &wow64));
    return wow64 != FALSE;
}

std::vector<RegistryView> RegistryViews() {
    std::vector<RegistryView> views{{"the program's view", 0}};
    if (UnderWow64()) views.push_back({"the 64-bit view", KEY_WOW64_64KEY});
    return views;
}

}  // namespace testsupport
