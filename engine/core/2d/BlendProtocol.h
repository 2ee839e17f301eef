// The blending interface of the nodes that draw with a blend function (sprites, batch nodes, coloured
// layers, draw nodes, particle systems, atlas nodes, motion streaks).
#pragma once

#include "base/Types.h"

namespace cocos2d {

class BlendProtocol {
public:
    virtual ~BlendProtocol() = default;
    virtual void setBlendFunc(const BlendFunc& blendFunc) = 0;
    virtual const BlendFunc& getBlendFunc() const = 0;
};

// The interface kept as plain state, for the nodes whose blending is only stored.
class BlendHolder : public BlendProtocol {
public:
    explicit BlendHolder(const BlendFunc& initial = BlendFunc::ALPHA_PREMULTIPLIED) : _blendFunc(initial) {}
    void setBlendFunc(const BlendFunc& blendFunc) override { _blendFunc = blendFunc; }
    const BlendFunc& getBlendFunc() const override { return _blendFunc; }

protected:
    BlendFunc _blendFunc;
};

}  // namespace cocos2d
