// What the program uses of RoboForm besides its data directory: its automation
// object with the method "GoFill", and the shell verb "GoFill" on a passcard.
#pragma once

#include <oaidl.h>

#include <string>

#include "toolkit/Handles.h"

namespace catalogue {

// RoboForm's automation object "RoboForm.FormFiller" (VT_DISPATCH), or the Null
// value when it cannot be created for any reason: RoboForm counts as not installed.
toolkit::UniqueVariant CreateRoboFormObject();

// Asks RoboForm to load and fill, in the browser holding document, the page of
// the passcard its verb last received. A failure, a Null object included, raises
// an Error.
void RoboFormGoFill(const VARIANT& roboFormObject, IDispatch* document);

// Hands the passcard at path to RoboForm's verb "GoFill", which opens its address
// in the default browser. Nothing waits for RoboForm; false when the verb could
// not start at all (the file is gone, a folder, no handler for it), without
// the shell's own error box.
bool ShellGoFill(const std::string& passcardPath);

}  // namespace catalogue
