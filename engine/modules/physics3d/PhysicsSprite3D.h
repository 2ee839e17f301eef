// PhysicsSprite3D: a Sprite3D carried by a rigid body, through a Physics3DComponent.
#pragma once

#include "3d/Sprite3D.h"
#include "physics3d/Physics3DComponent.h"
#include "physics3d/Physics3DRigidBody.h"

namespace cocos2d {

class PhysicsSprite3D : public Sprite3D {
public:
    // Null when the model cannot be read or the description makes no body.
    static PhysicsSprite3D* create(const std::string& modelPath, Physics3DRigidBodyDes* rigidDes,
                                   const Vec3& translateInPhysics = Vec3::ZERO,
                                   const Quaternion& rotInPhysics = Quaternion::ZERO);

    // Looked up among the node's components each time: scripts may remove the component.
    Physics3DComponent* getPhysicsComponent();
    Physics3DObject* getPhysicsObj();
};

}  // namespace cocos2d
