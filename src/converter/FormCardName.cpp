#include "converter/FormCardName.h"

#include "toolkit/Text.h"

namespace converter {

std::string FormCardName(const std::string& passcardPath) {
    return toolkit::FileNameWithoutExtension(passcardPath) + ".RoboForm";
}

}  // namespace converter
