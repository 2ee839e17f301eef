// Rigid bodies on Bullet.
#include "physics3d/Physics3DRigidBody.h"

#include "physics3d/BulletConvert.h"
#include "physics3d/PhysicsChecks.h"

#include "base/Autoreleased.h"
#include "base/Log.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <cmath>
#include <initializer_list>

namespace cocos2d {

// Returns null before allocating anything when the description is bad. Mass 0 gives a static body.
// With no shape, an owned btEmptyShape stands in so Bullet always has a shape. The user pointer is
// set to the wrapper so the world can map Bullet objects in contacts and hits back to it.
Physics3DRigidBody* Physics3DRigidBody::create(Physics3DRigidBodyDes* info) {
    if (!info) return nullptr;
    btTransform start;
    if (!std::isfinite(info->mass) || info->mass < 0.0f || !physics3d::isFinite(info->localInertia) ||
        !physics3d::toBtTransform(info->originalTransform, &start)) {
        log("Physics3DRigidBody: the mass must be finite and not negative, inertia and transform finite");
        return nullptr;
    }
    auto* body = new Physics3DRigidBody();
    btCollisionShape* shape = nullptr;
    if (info->shape) {
        body->_shape = info->shape;
        body->_shape->retain();
        shape = info->shape->getbtShape();
    } else {
        body->_emptyShape.reset(new btEmptyShape());
        shape = body->_emptyShape.get();
    }
    btVector3 inertia = physics3d::toBt(info->localInertia);
    // Inertia is computed only for a moving body with a real shape and zero given inertia. For
    // example, mass 2 with a box and localInertia (0,0,0) gets Bullet's box inertia. The same mass
    // with no shape keeps zero inertia, and a nonzero given inertia is used as is.
    if (info->mass > 0.0f && inertia.isZero() && info->shape)
        shape->calculateLocalInertia(info->mass, inertia);
    // The motion state starts at the checked transform and must outlive the btRigidBody, which
    // keeps a pointer to it.
    body->_motionState.reset(new btDefaultMotionState(start));
    btRigidBody::btRigidBodyConstructionInfo construction(info->mass, body->_motionState.get(), shape,
                                                          inertia);
    body->_btRigidBody = new btRigidBody(construction);
    body->_btRigidBody->setUserPointer(body);
    body->_mass = info->mass;
    // Keeps the body active for good, so Bullet never puts it to sleep when it comes to rest.
    if (info->disableSleep) body->_btRigidBody->setActivationState(DISABLE_DEACTIVATION);
    return autoreleased(body);
}

Physics3DRigidBody::~Physics3DRigidBody() {
    // The Bullet body goes first because it points at the motion state and shape released below.
    delete _btRigidBody;  // the world let go of it before its last reference went
    _motionState.reset();
    _emptyShape.reset();
    if (_shape) _shape->release();
}

btCollisionObject* Physics3DRigidBody::getbtCollisionObject() const {
    return _btRigidBody;
}

Mat4 Physics3DRigidBody::getWorldTransform() const {
    return physics3d::toMat4(_btRigidBody->getWorldTransform());
}

// Sets the same transform on the body, its interpolation transform and the motion state. The next
// step and its interpolation then start from the new placement, not the old one. Waking the body
// makes a sleeping body move from there.
void Physics3DRigidBody::setWorldTransform(const Mat4& transform) {
    btTransform t;
    if (!physics3d::toBtTransform(transform, &t)) return;
    _btRigidBody->setWorldTransform(t);
    _btRigidBody->setInterpolationWorldTransform(t);
    if (_motionState) _motionState->setWorldTransform(t);
    _btRigidBody->activate(true);
}

Vec3 Physics3DRigidBody::getLinearVelocity() const {
    return physics3d::toVec3(_btRigidBody->getLinearVelocity());
}

Vec3 Physics3DRigidBody::getAngularVelocity() const {
    return physics3d::toVec3(_btRigidBody->getAngularVelocity());
}

// Checks every vector before touching the body. For example, applyForce with a finite force but a
// NaN relativePosition returns false, so nothing is applied and the body stays asleep.
bool Physics3DRigidBody::wake(std::initializer_list<Vec3> values) {
    for (const Vec3& v : values)
        if (!physics3d::isFinite(v)) return false;
    _btRigidBody->activate(true);
    return true;
}

void Physics3DRigidBody::setLinearVelocity(const Vec3& velocity) {
    if (wake({velocity})) _btRigidBody->setLinearVelocity(physics3d::toBt(velocity));
}

void Physics3DRigidBody::setAngularVelocity(const Vec3& velocity) {
    if (wake({velocity})) _btRigidBody->setAngularVelocity(physics3d::toBt(velocity));
}

void Physics3DRigidBody::applyCentralForce(const Vec3& force) {
    if (wake({force})) _btRigidBody->applyCentralForce(physics3d::toBt(force));
}

void Physics3DRigidBody::applyForce(const Vec3& force, const Vec3& relativePosition) {
    if (wake({force, relativePosition}))
        _btRigidBody->applyForce(physics3d::toBt(force), physics3d::toBt(relativePosition));
}

void Physics3DRigidBody::applyCentralImpulse(const Vec3& impulse) {
    if (wake({impulse})) _btRigidBody->applyCentralImpulse(physics3d::toBt(impulse));
}

void Physics3DRigidBody::applyImpulse(const Vec3& impulse, const Vec3& relativePosition) {
    if (wake({impulse, relativePosition}))
        _btRigidBody->applyImpulse(physics3d::toBt(impulse), physics3d::toBt(relativePosition));
}

void Physics3DRigidBody::applyTorque(const Vec3& torque) {
    if (wake({torque})) _btRigidBody->applyTorque(physics3d::toBt(torque));
}

void Physics3DRigidBody::applyTorqueImpulse(const Vec3& torque) {
    if (wake({torque})) _btRigidBody->applyTorqueImpulse(physics3d::toBt(torque));
}

}  // namespace cocos2d
