// Which passcard addresses a run can receive: those whose programs the run
// takes over as the default browser.
#pragma once

#include <string>

namespace converter {

// Whether address opens in the default browser, and so reaches the run: an
// http or https address (one without a scheme is read as http, as browsers
// do), or a local .htm or .html page (a path, or a file: address). Anything
// else (ftp:, mailto:, an empty address) opens in another program or nowhere.
bool IsRunAddress(const std::string& address);

}  // namespace converter
