// PhysicsWorld: the chipmunk space of a scene made with physics. It steps in fixed sixtieths of a second
// while its scene runs, moves the bodies' nodes, dispatches contacts, holds the joints between its bodies,
// and answers point, rectangle and ray queries. Bodies, shapes and joints added or removed while a step or
// a query runs (from a contact handler, say) are put in place once it ends.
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
class PhysicsJoint;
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

    // A joint acts once added to the world both its bodies belong to; false (and nothing done) for a null or
    // destroyed joint or one whose bodies are not both in this world. The world owns the joints it holds;
    // a body leaving it takes its joints out and destroys them.
    bool addJoint(PhysicsJoint* joint);
    // Takes the joint out and destroys it; with `destroy` false it stays on its bodies, to be added again.
    void removeJoint(PhysicsJoint* joint, bool destroy = true);
    void removeAllJoints(bool destroy = true);
    const std::vector<PhysicsJoint*>& getJoints() const { return _joints; }

    // The shapes under a point, calling `func` for each until it answers false. Runs to its end within the
    // call; a point that is not finite finds nothing.
    void queryPoint(const PhysicsQueryPointFunc& func, const Vec2& point, void* data);
    // The shapes whose bounding boxes meet the rectangle.
    void queryRect(const PhysicsQueryRectFunc& func, const Rect& rect, void* data);
    // The shapes the segment from start to end crosses, nearest first, with the point where it enters each.
    // Equal ends find nothing.
    void rayCast(const PhysicsRayCastFunc& func, const Vec2& start, const Vec2& end, void* data);

    // The length of one simulation step, and the most steps one frame takes.
    static constexpr float FIXED_STEP = 1.0f / 60.0f;
    static constexpr int MAX_STEPS_PER_FRAME = 15;

    // Advances the simulation by dt seconds in steps of FIXED_STEP, at most MAX_STEPS_PER_FRAME of them;
    // the time left over is carried into the next call, up to what one call can take, so that a long frame
    // neither makes one big step (which throws bodies through each other) nor is caught up for long. A dt
    // that is not finite, or is negative, adds nothing.
    void advance(float dt);
    // The time carried to the next advance.
    float getCarriedTime() const { return _carried; }
    // One step of dt seconds (at most a quarter second); a dt that is not finite and positive does nothing.
    // Nodes moved by other hands take their bodies along first; dynamic bodies then move their nodes.
    void step(float dt);
    // The scheduler's call each frame: advances while the scene runs.
    void update(float dt);

    // True while a step or a query runs: changes wait until it ends.
    bool isLocked() const;
    // Brings the space up to date with the body (membership, shapes, type and mass) now, or once the
    // running step or query ends.
    void requestSync(PhysicsBody* body);
    // The same for a joint (whether its constraints are in the space, and their settings); a destroyed
    // joint is deleted once they are out. The joint may be gone when this returns.
    void requestJointSync(PhysicsJoint* joint);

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
    void syncJoint(PhysicsJoint* joint);
    void syncJointsOf(PhysicsBody* body);
    // Drops the joint from the world's list without touching the space (for PhysicsJoint::destroy).
    void forgetJoint(PhysicsJoint* joint);
    friend class PhysicsJoint;
    void flushPending();
    // Brings the space up to date with joints that waited, and releases the bodies they kept.
    void syncPendingJoints(const std::vector<PhysicsJoint*>& joints);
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
    std::vector<PhysicsJoint*> _joints;
    // Joints whose constraints wait for the running step to end, with their bodies retained meanwhile: the
    // constraints hold their chipmunk bodies.
    std::vector<PhysicsJoint*> _pendingJoints;
    float _carried = 0.0f;
    int _locks = 0;
    bool _destroying = false;
};

}  // namespace cocos2d
