// The named colours, blend functions and margins of the value records.
#include "base/Types.h"

namespace cocos2d {

// Copies r, g and b and drops alpha; the header marks this constructor explicit, so that loss
// never happens silently.
Color3B::Color3B(const Color4B& c) : r(c.r), g(c.g), b(c.b) {}

// The constexpr constructors make these constants constant-initialized, so code running during
// another file's static initialization already sees their values.
const Color3B Color3B::WHITE(255, 255, 255);
const Color3B Color3B::YELLOW(255, 255, 0);
const Color3B Color3B::GREEN(0, 255, 0);
const Color3B Color3B::BLUE(0, 0, 255);
const Color3B Color3B::RED(255, 0, 0);
const Color3B Color3B::MAGENTA(255, 0, 255);
const Color3B Color3B::BLACK(0, 0, 0);
const Color3B Color3B::ORANGE(255, 127, 0);
const Color3B Color3B::GRAY(166, 166, 166);

const Color4B Color4B::WHITE(255, 255, 255, 255);
const Color4B Color4B::YELLOW(255, 255, 0, 255);
const Color4B Color4B::GREEN(0, 255, 0, 255);
const Color4B Color4B::BLUE(0, 0, 255, 255);
const Color4B Color4B::RED(255, 0, 0, 255);
const Color4B Color4B::MAGENTA(255, 0, 255, 255);
const Color4B Color4B::BLACK(0, 0, 0, 255);
const Color4B Color4B::ORANGE(255, 127, 0, 255);
const Color4B Color4B::GRAY(166, 166, 166, 255);

const Color4F Color4F::WHITE(1, 1, 1, 1);
const Color4F Color4F::YELLOW(1, 1, 0, 1);
const Color4F Color4F::GREEN(0, 1, 0, 1);
const Color4F Color4F::BLUE(0, 0, 1, 1);
const Color4F Color4F::RED(1, 0, 0, 1);
const Color4F Color4F::MAGENTA(1, 0, 1, 1);
const Color4F Color4F::BLACK(0, 0, 0, 1);
const Color4F Color4F::ORANGE(1, 0.5f, 0, 1);
const Color4F Color4F::GRAY(0.65f, 0.65f, 0.65f, 1);

// The source replaces the destination outright, the same pair a default-constructed BlendFunc
// holds.
const BlendFunc BlendFunc::DISABLE = {kBlendOne, kBlendZero};
const BlendFunc BlendFunc::ALPHA_PREMULTIPLIED = {kBlendOne, kBlendOneMinusSrcAlpha};
const BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED = {kBlendSrcAlpha, kBlendOneMinusSrcAlpha};
const BlendFunc BlendFunc::ADDITIVE = {kBlendSrcAlpha, kBlendOne};

const ui::Margin ui::Margin::ZERO;

}  // namespace cocos2d
