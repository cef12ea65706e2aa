/*
 * Lays out a warning panel kHeight tall and docked to the top: the picture at the left, the bold
 * title beside it, and the wrapped text below both.
 */
#include "app/WarningPanel.h"

#include "app/Resources.h"

namespace app {

WarningPanel::WarningPanel(toolkit::Control* parent, const std::string& title, const std::string& text)
    : TDecorativePanel(parent) {
    SetEdgeBorders(controls::ebTop | controls::ebBottom);
    SetBounds(0, 0, 150, kHeight);
    SetAlign(toolkit::Align::Top);
    // Hidden when created; showing it is left to the code that creates it.
    SetVisible(false);
    Picture.SetBounds(2, 1, 31, 32);
    Picture.LoadBitmap({IDB_WARNING, IDB_WARNING_150, IDB_WARNING_200});
    TitleLabel.SetBounds(38, 11, 0, 0);
    TitleLabel.SetFont("MS Sans Serif", -11, true);
    TitleLabel.SetText(title);
    TextLabel.SetWordWrap(true);
    TextLabel.SetBounds(0, 37, 134, 39);
    TextLabel.SetText(text);
}

}  // namespace app
