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

}  // namespace cocos2d
