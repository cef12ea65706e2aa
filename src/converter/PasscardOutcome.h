// How one passcard of a run ended, and how the user is told why one was not converted.
#pragma once

#include <string>

namespace converter {

enum class PasscardOutcome {
    Converted,
    NotOpened,         // the file is gone, unreadable, or RoboForm's verb could not start on it
    NotAWebPage,       // its address is none that a run takes over (ftp:, mailto:, none at all)
    PageNeverArrived,  // the time-out ended the wait for its page
    CardNotSaved,      // the agent did not save the page
};

// Why a passcard was not converted, as a clause after its title ("its page never
// arrived"); empty text for a converted one.
std::string NotConvertedReason(PasscardOutcome outcome);

}  // namespace converter
