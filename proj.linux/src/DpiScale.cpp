// The display-scale steps by screen DPI.
#include "DpiScale.h"

#include <cmath>

namespace {

struct DpiStep {
    int belowDpi;
    float scale;
};

// Must stay in ascending belowDpi order, because displayScaleForDpi returns the first step the DPI
// is under.
const DpiStep kSteps[] = {{120, 1.0f}, {144, 1.25f}, {192, 1.5f}};
constexpr float kLargestScale = 2.0f;

}  // namespace

int dpiFromContentScale(float contentScale) {
    // Zero, negative, NaN and infinite scales give 96. The cap at 100 keeps 96 × scale within int.
    // Example: 1.5 rounds to 144, which maps to 1.5.
    if (!(contentScale > 0.0f) || !std::isfinite(contentScale)) return 96;
    if (contentScale > 100.0f) contentScale = 100.0f;
    return static_cast<int>(std::lround(96.0f * contentScale));
}

float displayScaleForDpi(int dpi) {
    for (const DpiStep& step : kSteps)
        if (dpi < step.belowDpi) return step.scale;
    return kLargestScale;
}
