// PhysicsSprite3D creation.
#include "physics3d/PhysicsSprite3D.h"

#include "base/Autoreleased.h"

namespace cocos2d {

PhysicsSprite3D* PhysicsSprite3D::create(const std::string& modelPath, Physics3DRigidBodyDes* rigidDes,
                                         const Vec3& translateInPhysics, const Quaternion& rotInPhysics) {
    // The body is made first, so a bad description fails before the model is loaded.
    Physics3DRigidBody* body = Physics3DRigidBody::create(rigidDes);
    if (!body) return nullptr;
    PhysicsSprite3D* sprite =
        autoreleasedIfInit(new PhysicsSprite3D(), &PhysicsSprite3D::initWithFile, modelPath);
    // The component carries the body with the given physics offset. When the model fails, no
    // sprite is returned and the autoreleased body is not attached.
    if (sprite) sprite->addComponent(Physics3DComponent::create(body, translateInPhysics, rotInPhysics));
    return sprite;
}

Physics3DComponent* PhysicsSprite3D::getPhysicsComponent() {
    // Null when the node has no component under that name, or when the component found is not a
    // Physics3DComponent.
    return dynamic_cast<Physics3DComponent*>(getComponent(Physics3DComponent::getPhysics3DComponentName()));
}

Physics3DObject* PhysicsSprite3D::getPhysicsObj() {
    Physics3DComponent* component = getPhysicsComponent();
    // Null when the component is gone.
    return component ? component->getPhysics3DObject() : nullptr;
}

}  // namespace cocos2d
