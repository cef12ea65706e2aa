/*
 * Small helpers for tests of the test world: building paths under its settings key, and reading
 * and writing whole files by UTF-8 path.
 */
#include "support/World.h"

#include "toolkit/Text.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace testsupport {

std::string WorldKey(const char* subkey) {
    // subkey is appended as it stands, with no separator added.
    return std::string(world::kSettingsKey) + subkey;
}

std::string ReadFileText(const std::string& path) {
    // The path goes through a wide string so non-ASCII names open correctly; binary mode keeps the
    // bytes unchanged.
    std::ifstream file(std::filesystem::path(toolkit::WideText(path)), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void WriteFileText(const std::string& path, const std::string& text) {
    std::filesystem::path file(toolkit::WideText(path));
    std::filesystem::create_directories(file.parent_path());
    // Any existing file is truncated; the folder chain is created first, so a new subfolder works.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace testsupport
