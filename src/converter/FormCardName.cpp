/*
 * Builds a form card's name: each '\' of the folder becomes " - ", then the passcard's bare file
 * name and ".RoboForm" follow.
 */
#include "converter/FormCardName.h"

#include "toolkit/Text.h"

namespace converter {

std::string FormCardName(const std::string& passcardPath, const std::string& folder) {
    std::string name;
    // Folder "Work\Old\" gives "Work - Old - " and an empty folder gives no prefix.
    for (char c : folder) {
        if (c == '\\')
            name += " - ";
        else
            name += c;
    }
    return name + toolkit::FileNameWithoutExtension(passcardPath) + ".RoboForm";
}

}  // namespace converter
