/*
 * Shows a task-modal message box whose icon, title and buttons follow the dialog kind, and reduces
 * the user's answer to Ok or Cancel.
 */
#include "toolkit/Dialogs.h"

#include <windows.h>

#include "toolkit/Text.h"

namespace toolkit {

DialogResult MessageDialog(const std::string& text, DialogKind kind) {
    const wchar_t* title = L"Information";
    UINT style = MB_ICONINFORMATION | MB_OK;
    if (kind == DialogKind::Confirmation || kind == DialogKind::Warning) {
        title = L"Warning";
        style = MB_ICONWARNING | (kind == DialogKind::Confirmation ? MB_OKCANCEL : MB_OK);
    } else if (kind == DialogKind::Error) {
        title = L"Error";
        style = MB_ICONERROR | MB_OK;
    }
    int answer = ::MessageBoxW(::GetActiveWindow(), WideText(text).c_str(), title, style | MB_TASKMODAL);
    // Only IDOK counts as Ok; Cancel on a confirmation, or 0 from a failed MessageBoxW, gives
    // Cancel.
    return answer == IDOK ? DialogResult::Ok : DialogResult::Cancel;
}

}  // namespace toolkit
