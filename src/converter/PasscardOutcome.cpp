/*
 * Maps each passcard outcome to the clause that explains a failure, and gives empty text for a
 * conversion.
 */
#include "converter/PasscardOutcome.h"

namespace converter {

std::string NotConvertedReason(PasscardOutcome outcome) {
    switch (outcome) {
        case PasscardOutcome::Converted:
            return {};
        case PasscardOutcome::NotOpened:
            return "the passcard could not be opened";
        case PasscardOutcome::NotAWebPage:
            return "its address is not a web page";
        case PasscardOutcome::PageNeverArrived:
            return "its page never arrived";
        case PasscardOutcome::CardNotSaved:
            return "the form card was not saved";
    }
    // Reached only for a value outside the named enumerators, such as an integer cast to the type.
    return {};
}

}  // namespace converter
