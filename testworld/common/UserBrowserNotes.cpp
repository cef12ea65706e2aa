/*
 * Keeps a shared log of opened addresses in one file. NoteOpenedAddress appends a CRLF-terminated
 * line, OpenedAddresses reads the lines back in order, and ClearOpenedAddresses deletes the file
 * so the next note starts it afresh.
 */
#include "common/UserBrowserNotes.h"

#include <windows.h>

#include <filesystem>
#include <fstream>

#include "toolkit/Handles.h"
#include "toolkit/Text.h"

namespace world {

// Appended in one write, so that browsers started side by side do not mix their lines.
bool NoteOpenedAddress(const std::string& address) {
    // FILE_APPEND_DATA without write access puts every write at the end of the file; OPEN_ALWAYS
    // creates the file on the first note.
    toolkit::UniqueFile notes(::CreateFileW(toolkit::WideText(kUserBrowserNotes).c_str(), FILE_APPEND_DATA,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                            FILE_ATTRIBUTE_NORMAL, nullptr));
    const std::string line = address + "\r\n";
    DWORD written = 0;
    return notes && ::WriteFile(notes.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr) &&
           written == line.size();
}

std::vector<std::string> OpenedAddresses() {
    std::ifstream notes(std::filesystem::path(toolkit::WideText(kUserBrowserNotes)), std::ios::binary);
    std::vector<std::string> addresses;
    for (std::string line; std::getline(notes, line);) {
        // getline splits on the LF, and this drops the CR that NoteOpenedAddress wrote before it.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        addresses.push_back(line);
    }
    return addresses;
}

void ClearOpenedAddresses() {
    ::DeleteFileW(toolkit::WideText(kUserBrowserNotes).c_str());
}

}  // namespace world
