// Modal message dialogs of the kinds the program shows.
#pragma once

#include <string>

namespace toolkit {

enum class DialogKind {
    Confirmation,  // warning icon, "Warning", OK and Cancel
    Warning,       // warning icon, "Warning", OK
    Error,         // error icon, "Error", OK
    Information,   // information icon, "Information", OK
};

enum class DialogResult { Ok, Cancel };

DialogResult MessageDialog(const std::string& text, DialogKind kind);

}  // namespace toolkit
