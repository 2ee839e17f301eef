// Design sizes and their ratio to the frame.
#include "DesignSizeHelpers.h"

#include "EncryptedUserDefault.h"

#include "base/Director.h"
#include "platform/GLView.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kDefaultFontSize = 24;

bool positiveFinite(float value) {
    // Rejects zero, negative values, NaN and infinities, so neither division in GetSizeRatio can
    // divide by zero or mix in a sign.
    return std::isfinite(value) && value > 0.0f;
}
}  // namespace

int GetPortraitDesignWidth() {
    return kPortraitDesignWidth;
}

int GetPortraitDesignHeight() {
    return kPortraitDesignHeight;
}

int GetDefaultFontSize() {
    return kDefaultFontSize;
}

// The result is always at least 1. For example, a = 1280, b = 720, c = 1280, d = 1024 gives p = 1,
// q ≈ 1.422 and a ratio of ≈ 1.422. A frame of 1920 x 1080 gives p = q = 1.5 and a ratio of 1.
float GetSizeRatio(float a, float b, float c, float d) {
    if (!positiveFinite(a) || !positiveFinite(b) || !positiveFinite(c) || !positiveFinite(d)) return 1.0f;
    const float p = c / a;
    const float q = d / b;
    const float ratio = std::max(p, q) / std::min(p, q);
    // A quotient can still overflow to infinity for extreme but finite sizes; such a result falls
    // back to 1.
    return std::isfinite(ratio) ? ratio : 1.0f;
}

cocos2d::Size ScaleDesignSize(const cocos2d::Size& frame) {
    const float ratio = GetSizeRatio(static_cast<float>(kDesignWidth), static_cast<float>(kDesignHeight),
                                     frame.width, frame.height);
    // For a frame of 1280 x 1024 the ratio ≈ 1.422 gives a design size of ≈ 1820 x 1024, whose
    // height matches the frame.
    return cocos2d::Size(kDesignWidth * ratio, kDesignHeight * ratio);
}

cocos2d::Size GetScaledDesignSize() {
    cocos2d::GLView* view = cocos2d::Director::getInstance()->getOpenGLView();
    if (!view) return cocos2d::Size(static_cast<float>(kDesignWidth), static_cast<float>(kDesignHeight));
    return ScaleDesignSize(view->getFrameSize());
}
