// RoboForm's passcard directory and the passcards in it: where the directory is,
// each passcard's title and the web address on its first line.
#pragma once

#include <string>
#include <vector>

namespace catalogue {

// RoboForm's passcard directory as stored in the registry, or empty text.
std::string GetRoboFormDataDir();

// dir with a trailing separator; a lone drive letter becomes "d:\".
std::string NormalizeDirPath(const std::string& dir);

// The file name of path without its last extension.
std::string PasscardTitle(const std::string& path);

// The web address on the passcard's first line ("URL3:ver1:" then the address,
// up to a 0x01 byte), or empty text. An address longer than any real one (a
// damaged passcard) is cut after 8,192 bytes and ends in "…". Raises an
// Error when the file exists but cannot be read.
std::string ReadPasscardUrl(const std::string& path);

// The passcards of one directory, in the order the file system yields them.
struct PasscardListing {
    std::vector<std::string> items;  // "title - address", as the check list shows them
    std::vector<std::string> paths;  // full path of each, at the same position
    std::string readErrors;          // one line per passcard that could not be read
};

// Lists every "*.rfp" entry of dir (which ends in a separator). A passcard that
// cannot be read, for whatever reason, is listed with an empty address and noted
// in readErrors once.
PasscardListing ListPasscards(const std::string& dir);

}  // namespace catalogue
