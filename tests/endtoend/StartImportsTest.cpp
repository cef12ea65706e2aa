// What a copy of cardbridge.exe loads before its first instruction: only what
// a second copy's relay needs. Everything else is loaded at its first use.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <set>
#include <string>

#include "support/Process.h"
#include "toolkit/Handles.h"

namespace {

// The libraries the executable's import table names, in lower case.
std::set<std::string> ImportedLibraries(const std::string& path) {
    toolkit::UniqueModule image(::LoadLibraryExA(path.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES));
    EXPECT_TRUE(image) << path;
    std::set<std::string> names;
    if (!image) return names;
    const auto* base = reinterpret_cast<const BYTE*>(image.get());
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); entry->Name;
         ++entry) {
        std::string name = reinterpret_cast<const char*>(base + entry->Name);
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(::tolower(c)); });
        names.insert(name);
    }
    return names;
}

TEST(StartImports, TheProgramLoadsAtStartOnlyWhatARelayNeeds) {
    const std::set<std::string> relay = {"kernel32.dll", "msvcrt.dll", "ole32.dll", "user32.dll"};
    EXPECT_EQ(relay, ImportedLibraries(testsupport::BinPath("cardbridge.exe")));
}

}  // namespace
