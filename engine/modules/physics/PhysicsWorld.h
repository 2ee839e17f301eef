// PhysicsWorld: the chipmunk space of a scene made with physics. It steps once a frame while its scene runs,
// moves the bodies' nodes, dispatches contacts, and answers point, rectangle and ray queries. Bodies and
// shapes added or removed while a step or a query runs (from a contact handler, say) are put in place once
// it ends.
#pragma once

#include "base/Ref.h"
#include "base/Types.h"
#include "base/Vector.h"
#include "math/Geometry.h"
#include "math/Vec2.h"

#include <functional>
#include <vector>

struct cpSpace;
struct cpArbiter;

namespace cocos2d {

class Node;
class PhysicsBody;
class PhysicsContact;
class PhysicsShape;
class Scene;

class PhysicsWorld : public Ref {
public:
    static constexpr int DEBUGDRAW_NONE = 0x00;
    static constexpr int DEBUGDRAW_SHAPE = 0x01;
    static constexpr int DEBUGDRAW_JOINT = 0x02;
    static constexpr int DEBUGDRAW_CONTACT = 0x04;
    static constexpr int DEBUGDRAW_ALL = DEBUGDRAW_SHAPE | DEBUGDRAW_JOINT | DEBUGDRAW_CONTACT;

    // A false answer ends the query.
    typedef std::function<bool(PhysicsWorld& world, PhysicsShape& shape, void* data)> PhysicsQueryPointFunc;
    typedef PhysicsQueryPointFunc PhysicsQueryRectFunc;
    typedef std::function<bool(PhysicsWorld& world, const PhysicsRayCastInfo& info, void* data)>
        PhysicsRayCastFunc;

    // A world for the scene (not retained: the scene holds the world); autoreleased.
    static PhysicsWorld* construct(Scene* scene);
    // Gives every scene made with Scene::createWithPhysics (or given its worlds by initWithPhysics) a world
    // of its own; the running bodies under the scene join the world at once. A second call does nothing.
    static void enableForScenesWithPhysics();
    // The world of a scene made with physics; null for other scenes.
    static PhysicsWorld* of(const Scene* scene);
    // The world a body on this node belongs to: that of the top-most scene above it (or the node itself)
    // that has one, so a physics scene put under another one with a world simulates with the outer one.
    static PhysicsWorld* forNode(const Node* node);

    ~PhysicsWorld() override;

    Scene* getScene() const { return _scene; }

    // Points per second squared; (0, -98) to begin with. A value that is not finite is ignored.
    void setGravity(const Vec2& gravity);
    Vec2 getGravity() const { return _gravity; }
    // Kept for scripts; nothing is drawn.
    void setDebugDrawMask(int mask) { _debugDrawMask = mask; }
    int getDebugDrawMask() const { return _debugDrawMask; }

    // The world retains its bodies. Bodies normally join and leave with their nodes.
    void addBody(PhysicsBody* body);
    void removeBody(PhysicsBody* body);
    const Vector<PhysicsBody*>& getAllBodies() const { return _bodies; }

    // The shapes under a point, calling `func` for each until it answers false. Runs to its end within the
    // call; a point that is not finite finds nothing.
    void queryPoint(const PhysicsQueryPointFunc& func, const Vec2& point, void* data);
    // The shapes whose bounding boxes meet the rectangle.
    void queryRect(const PhysicsQueryRectFunc& func, const Rect& rect, void* data);
    // The shapes the segment from start to end crosses, nearest first, with the point where it enters each.
    // Equal ends find nothing.
    void rayCast(const PhysicsRayCastFunc& func, const Vec2& start, const Vec2& end, void* data);

    // Advances the simulation by dt seconds (at most a quarter second at a time); a dt that is not finite and
    // positive does nothing. Nodes moved by other hands take their bodies along first; dynamic bodies then
    // move their nodes.
    void step(float dt);
    // The scheduler's call each frame: steps while the scene runs.
    void update(float dt);

    // True while a step or a query runs: changes wait until it ends.
    bool isLocked() const;
    // Brings the space up to date with the body (membership, shapes, type and mass) now, or once the
    // running step or query ends.
    void requestSync(PhysicsBody* body);

    // Contact phases, from the space's collision callbacks.
    bool contactBegin(cpArbiter* arbiter);
    bool contactPreSolve(cpArbiter* arbiter);
    void contactPostSolve(cpArbiter* arbiter);
    void contactSeparate(cpArbiter* arbiter);

protected:
    PhysicsWorld() = default;
    bool init(Scene* scene);
    void sync(PhysicsBody* body);
    void removeFromSpace(PhysicsBody* body);
    void flushPending();
    // Puts the body where its node is when the node moved since the world last placed it.
    void moveNodeToBody(PhysicsBody* body);
    // Moves the node of a dynamic body to where the step left the body.
    void moveBodyToNode(PhysicsBody* body);
    void dispatch(PhysicsContact* contact);

    // Holds the world and marks it locked for the scope of a step or a query.
    class Lock {
    public:
        explicit Lock(PhysicsWorld* world);
        ~Lock();

    private:
        PhysicsWorld* _world;
    };

    cpSpace* _space = nullptr;
    Scene* _scene = nullptr;
    Vec2 _gravity = Vec2(0.0f, -98.0f);
    int _debugDrawMask = DEBUGDRAW_NONE;
    Vector<PhysicsBody*> _bodies;
    Vector<PhysicsBody*> _pending;
    Vector<PhysicsContact*> _contacts;
    int _locks = 0;
    bool _destroying = false;
};

}  // namespace cocos2d
