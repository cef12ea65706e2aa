// The name under which a passcard's page is saved as a form card.
#pragma once

#include <string>

namespace converter {

// The passcard path's file name (after its last '\' or ':') with its extension
// (from its last '.') replaced by ".RoboForm", or ".RoboForm" appended. A
// passcard of a subfolder, folder "Work\Old\" (each name followed by a '\'),
// is named "Work - Old - " before that, so that it never takes the name of a
// passcard of the same title elsewhere: the agent keeps its cards by name alone,
// and a card name holds no folders.
std::string FormCardName(const std::string& passcardPath, const std::string& folder);

}  // namespace converter
