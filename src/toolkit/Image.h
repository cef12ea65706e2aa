// A picture on a window: a system static control showing a bitmap resource.
#pragma once

#include "toolkit/Control.h"

namespace toolkit {

class Image : public Control {
public:
    explicit Image(Control* parent);
    // A bitmap resource of the executable, its grey 192 turned into the button
    // face colour; the control is sized to it.
    void LoadBitmap(int bitmapResource);

protected:
    void GetCreateParams(CreateParams& params) override;
    void CreateWnd() override;

private:
    UniqueGdiObject bitmap_;
};

}  // namespace toolkit
