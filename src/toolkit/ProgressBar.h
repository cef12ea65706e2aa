// A progress bar: the system control, so its range and position can be read
// with PBM_GETRANGE and PBM_GETPOS. It keeps its range and position, so that a
// rebuilt window shows them again.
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
    void CreateWnd() override;

private:
    // The system control's own defaults.
    int minimum_ = 0;
    int maximum_ = 100;
    int position_ = 0;
};

}  // namespace toolkit
