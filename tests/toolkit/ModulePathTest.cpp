#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Process.h"
#include "support/TempDir.h"
#include "toolkit/Handles.h"
#include "toolkit/ModulePath.h"
#include "toolkit/Text.h"

namespace {

// A name without the "\\?\" form: Windows gives a module's name in the form it
// was loaded by, Wine always without it.
std::string WithoutLongForm(const std::string& path) {
    return path.rfind("\\\\?\\", 0) == 0 ? path.substr(4) : path;
}

}  // namespace

// A module loaded from a folder named in any language, a short one and one
// deeper than MAX_PATH, is found where it was loaded from, whole. Past MAX_PATH
// Windows makes, copies and loads files only by the "\\?\" form of their names
// (unless long paths are enabled).
TEST(ModulePath, NamesTheFileAModuleCameFromWhole) {
    const std::string segment = "Cardbridge \xCE\xA9mega \xE5\xAF\x86\xE7\xA0\x81 " + std::string(80, 'x');
    for (int depth : {1, 4}) {
        SCOPED_TRACE(depth);
        testsupport::TempDir temp;
        const std::string form = depth > 1 ? "\\\\?\\" : "";
        std::vector<std::wstring> folders;
        std::string folder = form + temp.Path();
        for (int level = 0; level < depth; ++level) {
            folder += segment + std::to_string(level) + "\\";
            folders.push_back(toolkit::WideText(folder));
            ASSERT_TRUE(::CreateDirectoryW(folders.back().c_str(), nullptr)) << folder;
        }
        const std::string copy = folder + "loaded module.dll";
        const std::wstring wideCopy = toolkit::WideText(copy);
        ASSERT_TRUE(::CopyFileW(toolkit::WideText(testsupport::BinPath("standin_browser.dll")).c_str(),
                                wideCopy.c_str(), FALSE));
        if (depth > 1) {
            EXPECT_GT(wideCopy.size(), static_cast<size_t>(MAX_PATH));
        }
        {
            toolkit::UniqueModule module(::LoadLibraryW(wideCopy.c_str()));
            ASSERT_TRUE(module) << ::GetLastError();
            EXPECT_EQ(WithoutLongForm(copy), WithoutLongForm(toolkit::ModulePath(module.get())));
        }
        ::DeleteFileW(wideCopy.c_str());
        for (auto level = folders.rbegin(); level != folders.rend(); ++level) ::RemoveDirectoryW(level->c_str());
    }
}

TEST(ModulePath, TheRunningExecutableByDefault) {
    const std::string path = toolkit::ModulePath();
    EXPECT_EQ("toolkit_tests.exe", toolkit::ExtractFileName(path));
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(toolkit::WideText(path).c_str())) << path;
}
