// The status bar a decorative panel owns: the system status bar control, 19
// pixels high at the bottom of its panel, whose size grip follows SizeGrip
// whatever kind of window the panel is (the plain control shows a grip only on
// a resizable top-level window).
#pragma once

#include "toolkit/Control.h"

namespace controls {

class TCustomizedStatusBar : public toolkit::Control {
public:
    static constexpr int kHeight = 19;

    explicit TCustomizedStatusBar(toolkit::Control* parent);

    bool SizeGrip() const { return sizeGrip_; }
    // Rebuilds the status bar's window when the value changes.
    void SetSizeGrip(bool sizeGrip);

protected:
    void GetCreateParams(CreateParams& params) override;
    void CreateWnd() override;

private:
    bool sizeGrip_ = true;
    toolkit::UniqueGdiObject systemFont_;
};

}  // namespace controls
