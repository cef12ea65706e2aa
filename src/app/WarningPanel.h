// One warning of the main window's warnings column: a picture, a bold title and
// a word-wrapped explanation, between etched lines at its top and bottom.
#pragma once

#include "controls/Decorat.h"
#include "toolkit/Image.h"
#include "toolkit/Label.h"

namespace app {

class WarningPanel : public controls::TDecorativePanel {
public:
    static constexpr int kHeight = 83;

    WarningPanel(toolkit::Control* parent, const std::string& title, const std::string& text);

private:
    toolkit::Image Picture{this};
    toolkit::Label TitleLabel{this};
    toolkit::Label TextLabel{this};
};

}  // namespace app
