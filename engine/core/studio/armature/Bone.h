// A named part of an armature.
#pragma once

#include "2d/Node.h"

#include <string>

namespace cocostudio {

class Armature;

class Bone : public cocos2d::Node {
public:
    static Bone* create();
    static Bone* create(const std::string& name);

    // Kept for scripts; the stand-in's movements move no bones.
    void setIgnoreMovementBoneData(bool ignore) { _ignoreMovementBoneData = ignore; }
    bool getIgnoreMovementBoneData() const { return _ignoreMovementBoneData; }

protected:
    Bone() = default;

    bool _ignoreMovementBoneData = false;
};

}  // namespace cocostudio
