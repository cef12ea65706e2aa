// The views of the registry that programs see. On 64-bit Windows the program
// and the tests run under WoW64: their own view is the 32-bit one, and a 64-bit
// program sees the other, where keys that WoW64 redirects differ and shared ones
// (most document classes) are the same.
#pragma once

#include <windows.h>

#include <vector>

namespace testsupport {

struct RegistryView {
    const char* name;
    // Added to the access asked when a key is opened: 0 for this process's own view.
    REGSAM access;
};

// Whether this (32-bit) process runs on 64-bit Windows.
bool UnderWow64();

// This process's own view, which is the program's, and under WoW64 the 64-bit one.
std::vector<RegistryView> RegistryViews();

}  // namespace testsupport
