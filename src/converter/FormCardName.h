// The name under which a passcard's page is saved as a form card.
#pragma once

#include <string>

namespace converter {

// The passcard path's file name (after its last '\' or ':') with its extension
// (from its last '.') replaced by ".RoboForm", or ".RoboForm" appended.
std::string FormCardName(const std::string& passcardPath);

}  // namespace converter
