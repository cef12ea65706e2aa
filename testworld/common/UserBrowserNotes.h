// What the world's user's own browser was asked to open: it notes each
// address, so that a test sees which pages reached it instead of Cardbridge.
#pragma once

#include <string>
#include <vector>

namespace world {

// One address a line, in UTF-8, in the order they came.
constexpr char kUserBrowserNotes[] = "C:\\CardbridgeWorld\\UserBrowser.txt";

// Adds one address to the notes; false when it could not be written.
bool NoteOpenedAddress(const std::string& address);

// The addresses noted since the notes were last cleared.
std::vector<std::string> OpenedAddresses();

void ClearOpenedAddresses();

}  // namespace world
