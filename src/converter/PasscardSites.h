// Whether an address a second copy relays is a passcard's of the run: only
// those are RoboForm's pages; any other is a link the user opened meanwhile.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace converter {

// Whether the relayed address has the host of one of the passcards' addresses,
// compared without regard to case, an address without a scheme read as http.
// A local page is a passcard's only when it is the very file of one; a text
// that is no address, or no passcard's site, is none. A passcard whose
// address could not be read (nothing in its place) names no site.
bool IsPasscardAddress(const std::string& relayed, const std::vector<std::optional<std::string>>& passcardAddresses);

}  // namespace converter
