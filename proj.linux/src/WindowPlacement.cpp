// Fitting the window to the screen's work area and centring it there.
#include "WindowPlacement.h"

#include <algorithm>
#include <cmath>

float zoomToFitArea(const ScreenArea& area, float frameWidth, float frameHeight, float zoom,
                    int decorationWidth, int decorationHeight) {
    if (area.empty() || !(frameWidth > 0.0f) || !(frameHeight > 0.0f) || !(zoom > 0.0f)) return zoom;
    const float roomWidth = static_cast<float>(area.width - decorationWidth);
    const float roomHeight = static_cast<float>(area.height - decorationHeight);
    if (!(roomWidth > 0.0f) || !(roomHeight > 0.0f)) return zoom;
    return std::min({zoom, roomWidth / frameWidth, roomHeight / frameHeight});
}

void centreInArea(const ScreenArea& area, int outerWidth, int outerHeight, int* x, int* y) {
    // In 64 bits: the sizes come from the window system and the options.
    const long long left = area.x + std::max(0LL, (static_cast<long long>(area.width) - outerWidth) / 2);
    const long long top = area.y + std::max(0LL, (static_cast<long long>(area.height) - outerHeight) / 2);
    if (x) *x = static_cast<int>(left);
    if (y) *y = static_cast<int>(top);
}
