#include "support/TempDir.h"

#include "toolkit/Handles.h"

#include <gtest/gtest.h>
#include <shellapi.h>

#include <atomic>

namespace testsupport {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    char temp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, temp);
    // Process ids are reused: a name left by an earlier run that died is skipped.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        path_ = std::string(temp) + "cardbridge-test-" + std::to_string(::GetCurrentProcessId()) + "-" +
                std::to_string(counter++) + "\\";
        if (::CreateDirectoryA(path_.c_str(), nullptr)) return;
    }
    ADD_FAILURE() << "no scratch directory could be made in " << temp;
}

TempDir::~TempDir() {
    std::string from = path_.substr(0, path_.size() - 1) + std::string(2, '\0');
    SHFILEOPSTRUCTA operation{};
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.c_str();
    operation.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
    ::SHFileOperationA(&operation);
}

std::string TempDir::Write(const std::string& name, const std::string& bytes) const {
    std::string path = path_ + name;
    toolkit::UniqueFile file(::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    EXPECT_TRUE(file) << path;
    DWORD written = 0;
    ::WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    return path;
}

}  // namespace testsupport
