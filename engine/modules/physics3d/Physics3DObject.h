// Physics3DObject: what a 3D physics world simulates, with the collision callback it reports contacts to.
#pragma once

#include "base/Ref.h"
#include "math/Mat4.h"
#include "math/Vec3.h"

#include <functional>
#include <vector>

class btCollisionObject;

namespace cocos2d {

class Physics3DObject;
class Physics3DWorld;

// One overlap of two objects found after a step: the contact points Bullet keeps for the pair (none while
// their bounds overlap but the shapes do not touch).
struct Physics3DCollisionInfo {
    struct CollisionPoint {
        Vec3 localPositionOnA;
        Vec3 worldPositionOnA;
        Vec3 localPositionOnB;
        Vec3 worldPositionOnB;
        Vec3 worldNormalOnB;
    };
    Physics3DObject* objA = nullptr;
    Physics3DObject* objB = nullptr;
    std::vector<CollisionPoint> collisionPointList;
};

class Physics3DObject : public Ref {
public:
    enum class PhysicsObjType { UNKNOWN = 0, RIGID_BODY, COLLIDER };
    typedef std::function<void(const Physics3DCollisionInfo&)> CollisionCallbackFunc;

    virtual PhysicsObjType getObjType() const { return PhysicsObjType::UNKNOWN; }
    virtual btCollisionObject* getbtCollisionObject() const = 0;
    virtual Mat4 getWorldTransform() const = 0;

    // Replaces the callback; an empty function turns collision reports off for this object.
    void setCollisionCallback(const CollisionCallbackFunc& callback) { _collisionCallback = callback; }
    const CollisionCallbackFunc& getCollisionCallback() const { return _collisionCallback; }
    bool needCollisionCallback() const { return static_cast<bool>(_collisionCallback); }

    // The world the object was added to, or null.
    Physics3DWorld* getPhysicsWorld() const { return _physicsWorld; }
    void setPhysicsWorld(Physics3DWorld* world) { _physicsWorld = world; }

protected:
    Physics3DObject() = default;

    CollisionCallbackFunc _collisionCallback;
    Physics3DWorld* _physicsWorld = nullptr;  // not retained: the world retains its objects
};

}  // namespace cocos2d
