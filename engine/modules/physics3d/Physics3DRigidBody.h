// Physics3DRigidBody: a Bullet rigid body made from a description (mass, inertia, shape, start transform).
#pragma once

#include "physics3d/Physics3DObject.h"
#include "physics3d/Physics3DShape.h"

#include "math/Mat4.h"
#include "math/Vec3.h"

#include <initializer_list>
#include <memory>

class btRigidBody;
class btCollisionShape;
class btDefaultMotionState;

namespace cocos2d {

struct Physics3DRigidBodyDes {
    float mass = 0.0f;                // 0: static
    Vec3 localInertia;                // zero with a mass: computed from the shape
    Physics3DShape* shape = nullptr;  // retained by the body; none: the body collides with nothing
    Mat4 originalTransform;
    bool disableSleep = false;
};

class Physics3DRigidBody : public Physics3DObject {
public:
    // Null, with a log line, when the description is null or holds a negative or non-finite mass, a
    // non-finite inertia or a non-finite transform.
    static Physics3DRigidBody* create(Physics3DRigidBodyDes* info);

    ~Physics3DRigidBody() override;

    PhysicsObjType getObjType() const override { return PhysicsObjType::RIGID_BODY; }
    btCollisionObject* getbtCollisionObject() const override;
    Mat4 getWorldTransform() const override;
    // Places the body (rotation and translation of the matrix); a non-finite matrix is ignored.
    void setWorldTransform(const Mat4& transform);

    Physics3DShape* getShape() const { return _shape; }
    float getMass() const { return _mass; }

    // Velocities, forces, impulses and torques that are not finite are ignored; each wakes a sleeping body.
    // Forces and torques act during the next step only: the world clears them after each step.
    Vec3 getLinearVelocity() const;
    void setLinearVelocity(const Vec3& velocity);
    Vec3 getAngularVelocity() const;
    void setAngularVelocity(const Vec3& velocity);
    void applyCentralForce(const Vec3& force);
    // `relativePosition` is the point of application measured from the body's centre, in world axes.
    void applyForce(const Vec3& force, const Vec3& relativePosition);
    void applyCentralImpulse(const Vec3& impulse);
    void applyImpulse(const Vec3& impulse, const Vec3& relativePosition);
    void applyTorque(const Vec3& torque);
    void applyTorqueImpulse(const Vec3& torque);

protected:
    Physics3DRigidBody() = default;
    // Wakes the body when every value is finite; false (nothing done) otherwise.
    bool wake(std::initializer_list<Vec3> values);

    btRigidBody* _btRigidBody = nullptr;
    std::unique_ptr<btDefaultMotionState> _motionState;
    std::unique_ptr<btCollisionShape> _emptyShape;  // stands in when no shape was given
    Physics3DShape* _shape = nullptr;
    float _mass = 0.0f;
};

}  // namespace cocos2d
