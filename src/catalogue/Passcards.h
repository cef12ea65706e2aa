// RoboForm's passcard directory and the passcards in it and its subfolders:
// where the directory is, each passcard's title and the web address on its
// first line, and why a listing is empty.
#pragma once

#include <string>
#include <vector>

namespace catalogue {

// RoboForm's passcard directory as stored in the registry, environment
// variables expanded when the value is REG_EXPAND_SZ, or empty text.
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

// The folders between dir (which ends in a separator) and the passcard at
// path, each followed by a separator ("Work\Old\"); empty text for a passcard
// of dir itself.
std::string PasscardFolder(const std::string& dir, const std::string& path);

// The passcards of a directory and of all its subfolders: the directory's own
// first, then each subfolder's, followed by those of its own subfolders; the
// passcards and subfolders of a folder in the order the file system yields them.
struct PasscardListing {
    std::vector<std::string> items;  // "Work\Title - address", as the check list shows them
    std::vector<std::string> paths;  // full path of each, at the same position
    std::string readErrors;          // one line per passcard or subfolder that could not be read
    std::string emptyReason;         // when nothing is listed: why, in words for the user
};

// Lists every "*.rfp" entry of dir (which ends in a separator) and of its
// subfolders at any depth; links to other folders (junctions, symbolic links)
// are not followed, as they may lead back up. A passcard that cannot be read,
// for whatever reason, is listed with an empty address and noted in
// readErrors once.
PasscardListing ListPasscards(const std::string& dir);

}  // namespace catalogue
