/*
 * The base Assign builds its message from the source's ClassName first, then from this object's.
 */
#include "toolkit/Persistent.h"

#include "toolkit/Error.h"

#include <string>

namespace toolkit {

void Persistent::Assign(const Persistent& source) {
    throw Error(std::string("Cannot assign a ") + source.ClassName() + " to a " + ClassName() + ".");
}

}  // namespace toolkit
