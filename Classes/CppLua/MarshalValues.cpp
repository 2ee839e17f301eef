// The number conversions of record fields.
#include "CppLua/MarshalValues.h"

#include <cmath>
#include <limits>

namespace marshal {

namespace {

constexpr double kTwo63 = 9223372036854775808.0;
constexpr double kTwo64 = 18446744073709551616.0;

}  // namespace

std::int32_t toInt32(double v) {
    // Within range after cutting toward zero: (-2^31 - 1, 2^31).
    if (v > -2147483649.0 && v < 2147483648.0) return static_cast<std::int32_t>(v);
    return std::numeric_limits<std::int32_t>::min();
}

std::int64_t toInt64Saturated(double v) {
    if (std::isnan(v)) return 0;
    if (v >= kTwo63) return std::numeric_limits<std::int64_t>::max();
    if (v <= -kTwo63) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(v);
}

std::uint64_t toUint64Wrapped(double v) {
    if (!std::isfinite(v)) return 0;
    if (v > -kTwo63 && v < kTwo63) return static_cast<std::uint64_t>(static_cast<std::int64_t>(v));
    // fmod is exact, and a double this large has no fraction left to cut.
    double r = std::fmod(v, kTwo64);
    if (r < 0) r += kTwo64;
    if (r >= kTwo64) return 0;
    if (r >= kTwo63) return static_cast<std::uint64_t>(static_cast<std::int64_t>(r - kTwo64));
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(r));
}

float toFloat(double v) {
    constexpr double kMax = std::numeric_limits<float>::max();
    if (v > kMax || v < -kMax) {
        // Beyond the largest float, but possibly still rounding down to it.
        if (std::isinf(v) || std::fabs(v) >= 3.4028235677973366e38) {
            return v > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
        }
        return v > 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
    }
    return static_cast<float>(v);
}

}  // namespace marshal
