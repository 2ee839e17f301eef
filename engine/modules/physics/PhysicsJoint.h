// PhysicsJoint: a chipmunk constraint between two bodies, made by the construct functions of its kinds
// (PhysicsJointKinds.h). It acts once added to the world both bodies belong to, and is a plain object: the
// world owns the joints added to it (removing one destroys it, unless asked not to), the bodies own the
// others, and a body that leaves its world takes its joints there with it.
#pragma once

#include <functional>
#include <limits>
#include <vector>

struct cpBody;
struct cpConstraint;

namespace cocos2d {

class PhysicsBody;
class PhysicsWorld;

class PhysicsJoint {
public:
    // Runs once, as the joint is destroyed, before anything of it goes: whoever handed the joint out forgets
    // it there.
    typedef std::function<void(PhysicsJoint* joint)> DestroyHook;

    // Takes the joint out of its world and off both bodies, and deletes it (once its constraints are out of
    // a running step's space). A second call on the same joint before that does nothing.
    static void destroy(PhysicsJoint* joint);

    PhysicsBody* getBodyA() const { return _bodyA; }
    PhysicsBody* getBodyB() const { return _bodyB; }
    // The world the joint was added to, or null.
    PhysicsWorld* getWorld() const { return _world; }

    // A disabled joint stays in its world but holds nothing. Joints start enabled.
    void setEnable(bool enable);
    bool isEnabled() const { return _enabled; }
    // Whether the two bodies still collide with each other (they do to begin with).
    void setCollisionEnable(bool enable);
    bool isCollisionEnabled() const { return _collisionEnabled; }
    // The largest force the joint uses to hold; infinite to begin with. A negative or NaN value is ignored.
    void setMaxForce(float force);
    float getMaxForce() const { return _maxForce; }
    // Takes the joint out of its world and destroys it.
    void removeFormWorld();

    void setDestroyHook(DestroyHook hook) { _destroyHook = std::move(hook); }

protected:
    // Both bodies present and distinct: what every construct function checks first.
    static bool canJoin(PhysicsBody* a, PhysicsBody* b);
    // Lists a new joint on its bodies and returns it.
    static PhysicsJoint* attach(PhysicsJoint* joint);

    PhysicsJoint(PhysicsBody* a, PhysicsBody* b) : _bodyA(a), _bodyB(b) {}
    virtual ~PhysicsJoint();

    // The kind's constraints between the chipmunk bodies, anchored where the bodies are now.
    virtual std::vector<cpConstraint*> createConstraints(cpBody* a, cpBody* b) const = 0;
    // Kinds that act on the bodies' angles cannot be solved while neither body turns.
    virtual bool actsOnRotation() const { return false; }

private:
    friend class PhysicsWorld;

    // For the world, which alone adds constraints to its space and takes them out.
    // Whether chipmunk can solve the joint as the bodies are now: at least one must move (and turn, for the
    // kinds that act on rotation); otherwise it divides by zero, which Debian's build aborts on.
    bool isSolvable() const;
    // Makes the constraints the first time the joint enters a space; false when none could be made.
    bool makeConstraints();
    void applySettings();
    // Deletes a destroyed joint once no space and no pending list holds it.
    static void finish(PhysicsJoint* joint);

    PhysicsBody* _bodyA;  // neither body is retained: a body that goes destroys its joints
    PhysicsBody* _bodyB;
    PhysicsWorld* _world = nullptr;         // the world that owns the joint
    PhysicsWorld* _spaceWorld = nullptr;    // the world whose space holds the constraints
    PhysicsWorld* _pendingWorld = nullptr;  // the world that brings the space up to date after its step
    std::vector<cpConstraint*> _constraints;
    bool _enabled = true;
    bool _collisionEnabled = true;
    bool _destroyed = false;
    float _maxForce = std::numeric_limits<float>::infinity();
    DestroyHook _destroyHook;
};

}  // namespace cocos2d
