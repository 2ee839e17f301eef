// The scripts' design sizes, their default font size, and the design size scaled to the window's frame.
#pragma once

#include "math/Geometry.h"

// The design size turned upright: 720 wide, 1280 high.
constexpr int kPortraitDesignWidth = 720;
constexpr int kPortraitDesignHeight = 1280;
int GetPortraitDesignWidth();
int GetPortraitDesignHeight();

int GetDefaultFontSize();

// With p = c / a and q = d / b: the larger of p and q divided by the smaller. 1 when a size is not a positive
// finite number, since no ratio between such sizes means anything.
float GetSizeRatio(float a, float b, float c, float d);

// The design size 1280 x 720 scaled by GetSizeRatio(1280, 720, frame width, frame height).
cocos2d::Size ScaleDesignSize(const cocos2d::Size& frame);
// The same for the GL view's frame; the design size itself when there is no view.
cocos2d::Size GetScaledDesignSize();
