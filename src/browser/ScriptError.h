// What a script error report carries: the five properties of the document
// window's current event object.
#pragma once

#include <oaidl.h>

#include <string>

namespace browser {

struct ScriptErrorFields {
    std::string ErrorLine;
    std::string ErrorCharacter;
    std::string ErrorCode;
    std::string ErrorMessage;
    std::string ErrorUrl;
};

// Reads "errorCharacter", "errorCode", "errorMessage", "errorUrl" and
// "errorline" by name, in that order, each as text. A name the object does not
// know raises "'%s' not supported."; other failures raise the system's text.
ScriptErrorFields ReadScriptError(IDispatch* event);

}  // namespace browser
