// Gives a variable a value for the length of a scope and its earlier value back
// at the scope's end, also when the scope raises.
#pragma once

#include <utility>

namespace toolkit {

template <typename T>
class ScopedValue {
public:
    ScopedValue(T& variable, T value) : variable_(variable), earlier_(std::exchange(variable, std::move(value))) {}
    ~ScopedValue() { variable_ = std::move(earlier_); }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    T& variable_;
    T earlier_;
};

}  // namespace toolkit
