// Bones.
#include "studio/armature/Bone.h"

#include "studio/armature/Armature.h"

#include <new>

namespace cocostudio {

Bone* Bone::create() {
    return create("");
}

Bone* Bone::create(const std::string& name) {
    auto* bone = new (std::nothrow) Bone();
    if (!bone || !bone->init()) {
        delete bone;
        return nullptr;
    }
    bone->setName(name);
    bone->autorelease();
    return bone;
}

Armature* Bone::getArmature() const {
    return dynamic_cast<Armature*>(getParent());
}

}  // namespace cocostudio
