// Double-to-integer and double-to-float conversions with a defined result for NaN, infinities and
// out-of-range values.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace luacore {

// Truncates toward zero; NaN gives 0; values beyond the range give the nearest bound.
template <class Int>
Int saturatingTruncate(double d) {
    if (std::isnan(d)) return 0;
    constexpr double lo = static_cast<double>(std::numeric_limits<Int>::min());
    // 2^bits for unsigned, 2^(bits-1) for signed: exactly representable, and the first value out of range.
    constexpr double hiExclusive = static_cast<double>(std::numeric_limits<Int>::max() / 2 + 1) * 2.0;
    if (d <= lo) return std::numeric_limits<Int>::min();
    if (d >= hiExclusive) return std::numeric_limits<Int>::max();
    return static_cast<Int>(d);
}

// A finite double beyond a float's range gives the largest float of its sign (the plain conversion is
// undefined there); NaN and the infinities carry over.
inline float saturatingFloat(double d) {
    constexpr double largest = static_cast<double>(std::numeric_limits<float>::max());
    if (std::isfinite(d) && std::fabs(d) > largest) return static_cast<float>(std::copysign(largest, d));
    return static_cast<float>(d);
}

}  // namespace luacore
