// The four inner margins of a panel: they shrink the rectangle in which the
// panel's children are aligned. Negative margins enlarge it.
#pragma once

#include "toolkit/Persistent.h"

#include <functional>

namespace controls {

class TSizeMargins : public toolkit::Persistent {
public:
    // onChange is raised after every real change of a side, and once per Assign.
    explicit TSizeMargins(std::function<void()> onChange) : onChange_(std::move(onChange)) {}

    int Left() const { return left_; }
    int Right() const { return right_; }
    int Top() const { return top_; }
    int Bottom() const { return bottom_; }
    void SetLeft(int value) { SetSide(left_, value); }
    void SetRight(int value) { SetSide(right_, value); }
    void SetTop(int value) { SetSide(top_, value); }
    void SetBottom(int value) { SetSide(bottom_, value); }

    // Copies all four sides of another TSizeMargins; any other kind raises an Error.
    void Assign(const toolkit::Persistent& source) override;
    const char* ClassName() const override { return "TSizeMargins"; }

private:
    void SetSide(int& side, int value);
    void Changed();

    std::function<void()> onChange_;
    int left_ = 0;
    int right_ = 0;
    int top_ = 0;
    int bottom_ = 0;
};

}  // namespace controls
