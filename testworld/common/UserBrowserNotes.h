// What the world's user's own browser, and the one they had before, were asked
// to open: each notes every address in one file, so that a test sees which
// pages reached them instead of Cardbridge.
#pragma once

#include <string>
#include <vector>

namespace world {

// One address a line, in UTF-8, in the order they came.
constexpr char kUserBrowserNotes[] = "C:\\CardbridgeWorld\\UserBrowser.txt";
// What the browser the user had before writes ahead of each address it notes.
constexpr char kOlderBrowserNote[] = "older browser: ";

// Adds one address to the notes; false when it could not be written.
bool NoteOpenedAddress(const std::string& address);

// The addresses noted since the notes were last cleared.
std::vector<std::string> OpenedAddresses();

void ClearOpenedAddresses();

}  // namespace world
