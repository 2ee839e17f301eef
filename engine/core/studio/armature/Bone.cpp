// Bones.
#include "studio/armature/Bone.h"

#include "base/Autoreleased.h"
#include "studio/armature/Armature.h"

namespace cocostudio {

Bone* Bone::create() {
    return create("");
}

// The name is set only when a bone came back from init.
Bone* Bone::create(const std::string& name) {
    Bone* bone = autoreleasedIfInit(new Bone(), &Bone::init);
    if (bone) bone->setName(name);
    return bone;
}

}  // namespace cocostudio
