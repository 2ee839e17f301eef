// Sound volumes: 0 is silent, 1 full; what lies outside is held at the nearer end and NaN is silent.
#pragma once

#include <cmath>

namespace cocos2d {

inline float clampVolume(double volume) {
    if (std::isnan(volume) || volume < 0.0) return 0.0f;
    return volume > 1.0 ? 1.0f : static_cast<float>(volume);
}

}  // namespace cocos2d
