/*
 * Keeps four margin values and calls the owner's callback on change; each setter goes through
 * SetSide, while Assign copies all four and calls Changed once.
 */
#include "controls/LblEffct.h"

namespace controls {

void TSizeMargins::SetSide(int& side, int value) {
    // An equal value returns before Changed, so no callback fires.
    if (side == value) return;
    side = value;
    Changed();
}

void TSizeMargins::Assign(const toolkit::Persistent& source) {
    const auto* margins = dynamic_cast<const TSizeMargins*>(&source);
    if (!margins) return Persistent::Assign(source);
    left_ = margins->left_;
    right_ = margins->right_;
    top_ = margins->top_;
    bottom_ = margins->bottom_;
    Changed();
}

void TSizeMargins::Changed() {
    if (onChange_) onChange_();
}

}  // namespace controls
