// Armatures.
#include "studio/armature/Armature.h"

#include "base/Autoreleased.h"
#include "base/Log.h"
#include "studio/armature/ArmatureAnimation.h"
#include "studio/armature/ArmatureDataManager.h"
#include "studio/armature/Bone.h"

namespace cocostudio {

Armature* Armature::create() {
    // An empty name skips the description lookup, giving an armature with an animation but no
    // bones.
    return create("");
}

Armature* Armature::create(const std::string& name) {
    return autoreleasedIfInit(new Armature(), [&](Armature* armature) { return armature->init(name); });
}

Armature::~Armature() {
    // The animation's link back to this armature is cleared before releasing it, since another
    // holder may keep the animation alive.
    if (_animation) {
        _animation->setArmature(nullptr);
        _animation->release();
    }
    // Null for armatures made without a description.
    delete _data;
}

bool Armature::init(const std::string& name) {
    if (!Node::init()) return false;
    setName(name);
    _animation = ArmatureAnimation::create(this);
    // A failed animation makes init fail; otherwise the retain keeps it until the destructor.
    if (!_animation) return false;
    _animation->retain();
    if (name.empty()) return true;
    const ArmatureData* data = ArmatureDataManager::getInstance()->getArmatureData(name);
    if (!data) {
        cocos2d::log("Armature: no armature '%s' is loaded", name.c_str());
        // A missing description is logged but init still succeeds, leaving no bones and no data.
        return true;
    }
    // A copy: the manager may forget or replace its description while the armature lives.
    _data = new ArmatureData(*data);
    for (const std::string& boneName : _data->bones)
        if (Bone* bone = Bone::create(boneName)) addChild(bone);
    return true;
}

Bone* Armature::getBone(const std::string& name) const {
    // Linear search over the children: a non-bone child with the name is passed over and the
    // search goes on.
    for (cocos2d::Node* child : _children)
        if (child->getName() == name)
            if (auto* bone = dynamic_cast<Bone*>(child)) return bone;
    return nullptr;
}

void Armature::onEnter() {
    Node::onEnter();
    // Updates are scheduled only while the armature is running, so its animation advances only
    // then; onExit removes them.
    scheduleUpdate();
}

void Armature::onExit() {
    Node::onExit();
    unscheduleUpdate();
}

void Armature::update(float dt) {
    if (_animation) _animation->update(dt);
}

}  // namespace cocostudio
