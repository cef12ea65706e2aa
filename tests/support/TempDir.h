// A scratch directory of the test, removed with everything in it at the end.
// Paths and names are UTF-8, as everywhere in the program.
#pragma once

#include <string>

namespace testsupport {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The directory, ending in a backslash.
    const std::string& Path() const { return path_; }
    // Writes a file of the given bytes below the directory; returns its full path.
    std::string Write(const std::string& name, const std::string& bytes) const;

private:
    std::string path_;
};

}  // namespace testsupport
