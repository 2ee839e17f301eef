// The skeleton node: the skeleton data read from its files and its blend function. It draws nothing.
#pragma once

#include "spine/SkeletonData.h"

#include "2d/Node.h"
#include "base/Types.h"

#include <memory>
#include <string>

namespace spine {

class SkeletonRenderer : public cocos2d::Node {
public:
    SkeletonRenderer() = default;

    // Reads the skeleton file (found along the search paths). A missing or malformed file is logged and
    // leaves the node without skeleton data: it then has no animations. The atlas only maps images, which
    // this node does not draw; a missing one is logged.
    virtual bool initWithJsonFile(const std::string& skeletonDataFile, const std::string& atlasFile,
                                  float scale = 1.0f);

    // Null until a skeleton file was read.
    SkeletonData* getSkeletonData() const { return _skeletonData.get(); }

    virtual void setBlendFunc(const cocos2d::BlendFunc& blendFunc) { _blendFunc = blendFunc; }
    virtual const cocos2d::BlendFunc& getBlendFunc() const { return _blendFunc; }

protected:
    std::unique_ptr<SkeletonData> _skeletonData;
    cocos2d::BlendFunc _blendFunc = cocos2d::BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace spine
