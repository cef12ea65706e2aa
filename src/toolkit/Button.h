// A push button: a system button control that raises OnClick.
#pragma once

#include "toolkit/Control.h"

#include <functional>

namespace toolkit {

class Button : public Control {
public:
    explicit Button(Control* parent);
    std::function<void()> OnClick;

protected:
    void GetCreateParams(CreateParams& params) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};

}  // namespace toolkit
