// A picture on a window: a system static control showing a bitmap resource.
#pragma once

#include "toolkit/Control.h"
#include "toolkit/Dpi.h"

namespace toolkit {

class Image : public Control {
public:
    explicit Image(Control* parent);
    // A bitmap resource of the executable, the drawing that suits the control's
    // DPI, its grey 192 turned into the button face colour; the control is sized to it.
    void LoadBitmap(const ScaledResource& bitmapResources);

protected:
    void GetCreateParams(CreateParams& params) override;
    void CreateWnd() override;
    void DpiChanged() override;

private:
    ScaledResource resources_{};
    UniqueGdiObject bitmap_;
};

}  // namespace toolkit
