// Float to int truncation with a defined result for NaN and out-of-range values.
#pragma once

#include <climits>
#include <cmath>

// Truncates toward zero; NaN gives 0 and values past the int range saturate.
inline int truncateToInt(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0f) return INT_MAX;
    if (value <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(value);
}
