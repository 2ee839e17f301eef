// Physics3DWorld: a Bullet dynamics world stepped once a frame while it belongs to the running scene;
// it reports overlaps to the objects' collision callbacks and answers ray casts.
#pragma once

#include "physics3d/Physics3DObject.h"

#include "base/Ref.h"
#include "math/Mat4.h"
#include "math/Vec3.h"

#include <memory>
#include <vector>

namespace cocos2d {

class Physics3DShape;
class Scene;

struct Physics3DWorldDes {
    Vec3 gravity = Vec3(0.0f, -9.8f, 0.0f);
    bool isDebugDrawEnabled = false;
};

class Physics3DWorld : public Ref {
public:
    struct HitResult {
        Vec3 hitPosition;
        Vec3 hitNormal;
        Physics3DObject* hitObj = nullptr;
    };

    // Null for a null description or a gravity that is not finite.
    static Physics3DWorld* create(Physics3DWorldDes* info);
    // Gives scenes made with physics a world of their own (with the default description). Idempotent.
    static void enableForScenesWithPhysics();

    ~Physics3DWorld() override;

    // The world retains its objects. An object already in another world is refused; changes asked for
    // while collision callbacks run take effect once they have all run.
    void addPhysics3DObject(Physics3DObject* physicsObj);
    void removePhysics3DObject(Physics3DObject* physicsObj);
    void removeAllPhysics3DObjects();
    const std::vector<Physics3DObject*>& getPhysicsObjects() const { return _objects; }

    // A gravity that is not finite is ignored.
    void setGravity(const Vec3& gravity);
    Vec3 getGravity() const;
    bool isDebugDrawEnabled() const { return _debugDraw; }

    // Advances the simulation by dt seconds (fixed sixtieths, at most a quarter second), then calls the
    // collision callbacks. A dt that is not finite and positive does nothing.
    void stepSimulate(float dt);
    // The nearest object the segment meets. On a hit the result is filled and true returned; otherwise
    // the result is left as it was. Ends that are not finite hit nothing.
    bool rayCast(const Vec3& startPos, const Vec3& endPos, HitResult* result);
    // The first object a convex shape (box or sphere) meets when moved from one placement to the other
    // (rotation and translation of each matrix), reported as rayCast does. Other shapes, and placements that
    // are not finite, hit nothing.
    bool sweepShape(Physics3DShape* shape, const Mat4& startTransform, const Mat4& endTransform,
                    HitResult* result);

    // The scheduler's per-frame call: steps only while this is the running scene's world.
    void update(float dt);

protected:
    Physics3DWorld() = default;
    bool init(const Physics3DWorldDes& info);
    void applyObjectChange(Physics3DObject* object, bool add);
    void reportCollisions();

    struct Bullet;
    std::unique_ptr<Bullet> _bullet;
    std::vector<Physics3DObject*> _objects;  // retained
    bool _debugDraw = false;
    // While collision callbacks run, additions and removals wait here (true: add), each object retained.
    bool _dispatching = false;
    std::vector<std::pair<Physics3DObject*, bool>> _pendingChanges;
};

}  // namespace cocos2d
