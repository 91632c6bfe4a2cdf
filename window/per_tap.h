#pragma once

#include "tap/tap_id.h"

#include <array>

namespace window {

// A value of the tap group template, with the taps whose value differs from it.
template <typename T> class PerTap {
public:
    constexpr PerTap(T value)
        : values_{value, value, value} {}
    constexpr PerTap(T tap1, T tap2, T tap3)
        : values_{tap1, tap2, tap3} {}

    // The same template value, but `value` for `tap`.
    constexpr PerTap except(tap::TapId tap, T value) const {
        PerTap result = *this;
        result.values_[index(tap)] = value;
        return result;
    }

    constexpr T operator[](tap::TapId tap) const { return values_[index(tap)]; }

private:
    static constexpr std::size_t index(tap::TapId tap) { return std::size_t(tap::number(tap) - 1); }

    std::array<T, 3> values_;
};

} // namespace window
