#include "toolkit/Dialogs.h"

#include <windows.h>

namespace toolkit {

DialogResult MessageDialog(const std::string& text, DialogKind kind) {
    const char* title = "Information";
    UINT style = MB_ICONINFORMATION | MB_OK;
    if (kind == DialogKind::Confirmation) {
        title = "Warning";
        style = MB_ICONWARNING | MB_OKCANCEL;
    } else if (kind == DialogKind::Error) {
        title = "Error";
        style = MB_ICONERROR | MB_OK;
    }
    int answer = ::MessageBoxA(::GetActiveWindow(), text.c_str(), title, style | MB_TASKMODAL);
    return answer == IDOK ? DialogResult::Ok : DialogResult::Cancel;
}

}  // namespace toolkit
