// An armature: a node with one child bone per bone of its description, and the animation that plays its
// movements while the armature is running.
#pragma once

#include "2d/Node.h"

#include <string>

namespace cocostudio {

class ArmatureAnimation;
class Bone;
struct ArmatureData;

class Armature : public cocos2d::Node {
public:
    static Armature* create();
    // From the description loaded under that name; without one (logged) the armature has no bones and no
    // movements.
    static Armature* create(const std::string& name);

    ~Armature() override;
    using cocos2d::Node::init;
    bool init(const std::string& name);

    ArmatureAnimation* getAnimation() const { return _animation; }
    Bone* getBone(const std::string& name) const;
    // A copy of the description the armature was made from; null without one.
    const ArmatureData* getArmatureData() const { return _data; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

protected:
    Armature() = default;

    ArmatureAnimation* _animation = nullptr;  // retained
    ArmatureData* _data = nullptr;            // owned
};

}  // namespace cocostudio
