// A progress bar: the system control, so its range and position can be read
// with PBM_GETRANGE and PBM_GETPOS.
#pragma once

#include "toolkit/Control.h"

namespace toolkit {

class ProgressBar : public Control {
public:
    explicit ProgressBar(Control* parent);
    void SetRange(int minimum, int maximum);
    void SetPosition(int position);
    int Position();

protected:
    void GetCreateParams(CreateParams& params) override;
};

}  // namespace toolkit
