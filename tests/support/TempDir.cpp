/*
 * Makes a fresh folder under the user's temp path for each TempDir, writes files into it on
 * request, and deletes it with its contents through the shell when the object is destroyed.
 */
#include "support/TempDir.h"

#include "toolkit/Handles.h"
#include "toolkit/Text.h"

#include <gtest/gtest.h>
#include <shellapi.h>

#include <atomic>

namespace testsupport {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    wchar_t wideTemp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, wideTemp);
    std::string temp = toolkit::NarrowText(wideTemp);
    // Process ids are reused: a name left by an earlier run that died is skipped.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        path_ = temp + "cardbridge-test-" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(counter++) +
                "\\";
        // CreateDirectoryW fails on a folder that already exists, so a taken name moves on to the
        // next counter value; after 1000 failures, path_ keeps the last name tried.
        if (::CreateDirectoryW(toolkit::WideText(path_).c_str(), nullptr)) return;
    }
    ADD_FAILURE() << "no scratch directory could be made in " << temp;
}

TempDir::~TempDir() {
    // The trailing backslash is dropped, and the name is followed by two zeros, as
    // SHFileOperationW's list of names requires.
    std::wstring from = toolkit::WideText(path_.substr(0, path_.size() - 1)) + std::wstring(2, L'\0');
    SHFILEOPSTRUCTW operation{};
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.c_str();
    // No confirmation, error box or progress window is shown, so the destructor never waits on a
    // user.
    operation.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
    ::SHFileOperationW(&operation);
}

std::string TempDir::Write(const std::string& name, const std::string& bytes) const {
    std::string path = path_ + name;
    // CREATE_ALWAYS replaces any file of that name; a name with subfolders needs those folders to
    // exist already.
    toolkit::UniqueFile file(
        ::CreateFileW(toolkit::WideText(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    // A failure is recorded, but the path is still returned.
    EXPECT_TRUE(file) << path;
    DWORD written = 0;
    ::WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    return path;
}

}  // namespace testsupport
