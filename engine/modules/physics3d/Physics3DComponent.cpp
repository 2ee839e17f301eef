// Physics3DComponent: joining the scene's world and keeping node and body in step.
#include "physics3d/Physics3DComponent.h"

#include "physics3d/Physics3DRigidBody.h"
#include "physics3d/Physics3DWorld.h"

#include "2d/Node.h"
#include "2d/Scene.h"
#include "base/Autoreleased.h"

namespace cocos2d {

Physics3DComponent* Physics3DComponent::create() {
    return autoreleasedIfInit(new Physics3DComponent(), &Physics3DComponent::init);
}

Physics3DComponent* Physics3DComponent::create(Physics3DObject* physicsObj, const Vec3& translateInPhysics,
                                               const Quaternion& rotInPhysics) {
    Physics3DComponent* component = create();
    component->setPhysics3DObject(physicsObj);
    component->setTransformInPhysics(translateInPhysics, rotInPhysics);
    return component;
}

const std::string& Physics3DComponent::getPhysics3DComponentName() {
    // Every component of this class receives this one name in init.
    static const std::string name = "___Physics3DComponent___";
    return name;
}

Physics3DComponent::~Physics3DComponent() {
    // Going through the setter makes a dying component take its object out of its world and
    // release it.
    setPhysics3DObject(nullptr);
}

bool Physics3DComponent::init() {
    setName(getPhysics3DComponentName());
    return Component::init();
}

void Physics3DComponent::setPhysics3DObject(Physics3DObject* physicsObj) {
    // Setting the same object again returns early, so it is not removed from its world.
    if (physicsObj == _physics3DObj) return;
    if (physicsObj) physicsObj->retain();
    if (_physics3DObj) {
        // The old object leaves whatever world it joined before this component releases it.
        if (Physics3DWorld* world = _physics3DObj->getPhysicsWorld())
            world->removePhysics3DObject(_physics3DObj);
        _physics3DObj->release();
    }
    _physics3DObj = physicsObj;
}

void Physics3DComponent::setTransformInPhysics(const Vec3& translateInPhysics,
                                               const Quaternion& rotInPhysics) {
    // A zero quaternion, the default argument, cannot be normalized, so it stands for no rotation;
    // any other is normalized so the matrix is a pure rotation.
    Quaternion rotation = rotInPhysics.isZero() ? Quaternion() : rotInPhysics.getNormalized();
    Mat4 r;
    Mat4::createRotation(rotation, &r);
    Mat4 t;
    Mat4::createTranslation(translateInPhysics, &t);
    // Translation times rotation rotates about the object's own origin, then shifts. Example: an
    // offset of (0,1,0) with 90 degrees about Z puts the object's local (1,0,0) at (0,2,0) in node
    // space.
    _transformInPhysics = t * r;
    // Cached so that syncPhysicsToNode can strip the offset every frame without inverting again.
    _inverseTransformInPhysics = _transformInPhysics.getInversed();
}

void Physics3DComponent::syncNodeToPhysics() {
    auto* body = dynamic_cast<Physics3DRigidBody*>(_physics3DObj);
    if (!body || !_owner) return;
    // Remembered so that update can tell when a static body's node has moved.
    _lastNodeTransform = _owner->getNodeToWorldTransform();
    body->setWorldTransform(_lastNodeTransform * _transformInPhysics);
}

void Physics3DComponent::syncPhysicsToNode() {
    auto* body = dynamic_cast<Physics3DRigidBody*>(_physics3DObj);
    if (!body || !_owner) return;
    // Removing the offset gives the node's world transform; the parent's inverse world transform
    // turns it into the node's local space.
    Mat4 world = body->getWorldTransform() * _inverseTransformInPhysics;
    Mat4 local = world;
    if (Node* parent = _owner->getParent()) local = parent->getWorldToNodeTransform() * world;
    Quaternion rotation;
    Vec3 translation;
    // Scale is discarded, so the node keeps its own scale and only its position and rotation
    // change.
    local.decompose(nullptr, &rotation, &translation);
    _owner->setPosition3D(translation);
    _owner->setRotationQuat(rotation);
}

void Physics3DComponent::onEnter() {
    Component::onEnter();
    // An object that already belongs to a world is left where it is.
    if (!_physics3DObj || !_owner || _physics3DObj->getPhysicsWorld()) return;
    Scene* scene = _owner->getScene();
    auto* world = scene ? dynamic_cast<Physics3DWorld*>(scene->getPhysics3DWorld()) : nullptr;
    if (!world) return;
    // The body is placed at the node before joining, so its first step starts from the node's
    // transform.
    syncNodeToPhysics();
    world->addPhysics3DObject(_physics3DObj);
}

void Physics3DComponent::onExit() {
    Component::onExit();
    if (!_physics3DObj) return;
    // The object leaves whichever world it is in, which may not be the scene's.
    if (Physics3DWorld* world = _physics3DObj->getPhysicsWorld()) world->removePhysics3DObject(_physics3DObj);
}

void Physics3DComponent::update(float delta) {
    Component::update(delta);
    // Only a body that moves by itself leads its node; static bodies follow their node.
    auto* body = dynamic_cast<Physics3DRigidBody*>(_physics3DObj);
    if (!body || !_owner || !body->getPhysicsWorld()) return;
    // With zero mass, the body is placed only when the node's world transform differs from the one
    // last placed.
    if (body->getMass() > 0.0f)
        syncPhysicsToNode();
    else if (_owner->getNodeToWorldTransform() != _lastNodeTransform)
        syncNodeToPhysics();
}

}  // namespace cocos2d
