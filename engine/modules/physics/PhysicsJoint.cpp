// Joints between bodies: their lists on the bodies, their settings and their life around the world's space.
#include "physics/PhysicsJoint.h"

#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"

#include <chipmunk/chipmunk.h>

#include <cmath>

namespace cocos2d {

namespace {

// Static and kinematic bodies count as infinite mass, with inverse 0. For example, a dynamic body
// of mass 2 against a static one gives 0.5 + 0 = 0.5, which is solvable.
double inverseMass(cpBody* body) {
    return cpBodyGetType(body) == CP_BODY_TYPE_DYNAMIC ? 1.0 / cpBodyGetMass(body) : 0.0;
}

// A body that may not turn has an infinite moment, whose inverse is 0.
double inverseMoment(cpBody* body) {
    return cpBodyGetType(body) == CP_BODY_TYPE_DYNAMIC ? 1.0 / cpBodyGetMoment(body) : 0.0;
}

}  // namespace

bool PhysicsJoint::canJoin(PhysicsBody* a, PhysicsBody* b) {
    return a && b && a != b;
}

// The joint is listed on both bodies, so whichever body goes first can destroy it.
PhysicsJoint* PhysicsJoint::attach(PhysicsJoint* joint) {
    joint->_bodyA->addJoint(joint);
    joint->_bodyB->addJoint(joint);
    return joint;
}

PhysicsJoint::~PhysicsJoint() {
    for (cpConstraint* constraint : _constraints)
        cpConstraintFree(constraint);
}

void PhysicsJoint::destroy(PhysicsJoint* joint) {
    // The flag is set before anything else, so a hook or world callback that calls destroy again
    // returns at once.
    if (!joint || joint->_destroyed) return;
    joint->_destroyed = true;
    // The hook runs while both bodies still list the joint. Moving it out also ensures it cannot
    // run twice.
    if (DestroyHook hook = std::move(joint->_destroyHook)) hook(joint);
    joint->_bodyA->removeJoint(joint);
    joint->_bodyB->removeJoint(joint);
    if (PhysicsWorld* world = joint->_world) world->forgetJoint(joint);
    // The constraints leave the space now, or once its step ends; the joint goes with them.
    if (PhysicsWorld* keeper = joint->_pendingWorld ? joint->_pendingWorld : joint->_spaceWorld)
        keeper->requestJointSync(joint);
    else
        finish(joint);
}

void PhysicsJoint::finish(PhysicsJoint* joint) {
    // The joint is deleted only when both the space and the pending list have let go. destroy, or
    // the world after its step, calls this again until that holds.
    if (joint->_destroyed && !joint->_spaceWorld && !joint->_pendingWorld) delete joint;
}

void PhysicsJoint::setEnable(bool enable) {
    if (_enabled == enable) return;
    _enabled = enable;
    // Enabling goes through the owning world even when no space holds the constraints yet.
    // Collision and force changes below only need pushing when a space already holds them.
    if (_world) _world->requestJointSync(this);
}

void PhysicsJoint::setCollisionEnable(bool enable) {
    if (_collisionEnabled == enable) return;
    _collisionEnabled = enable;
    if (_spaceWorld) _spaceWorld->requestJointSync(this);
}

void PhysicsJoint::setMaxForce(float force) {
    // Written this way, the test rejects NaN as well as negatives, because any comparison with NaN
    // is false.
    if (!(force >= 0.0f)) return;
    _maxForce = force;
    if (_spaceWorld) _spaceWorld->requestJointSync(this);
}

void PhysicsJoint::removeFormWorld() {
    if (_world) _world->removeJoint(this, true);
}

bool PhysicsJoint::isSolvable() const {
    cpBody* a = _bodyA->getChipmunkBody();
    cpBody* b = _bodyB->getChipmunkBody();
    // If both bodies are non-dynamic, the sum is 0 and the joint is left out rather than solved
    // with a zero divisor.
    if (!(inverseMass(a) + inverseMass(b) > 0.0)) return false;
    return !actsOnRotation() || inverseMoment(a) + inverseMoment(b) > 0.0;
}

bool PhysicsJoint::makeConstraints() {
    // Constraints are made once and reused each time the joint re-enters a space. The destructor
    // frees them.
    if (_constraints.empty())
        _constraints = createConstraints(_bodyA->getChipmunkBody(), _bodyB->getChipmunkBody());
    return !_constraints.empty();
}

void PhysicsJoint::applySettings() {
    for (cpConstraint* constraint : _constraints) {
        // The settings are reapplied to every constraint, for kinds like the fixed joint that make
        // two of them.
        cpConstraintSetCollideBodies(constraint, _collisionEnabled ? cpTrue : cpFalse);
        cpConstraintSetMaxForce(constraint, _maxForce);
    }
}

}  // namespace cocos2d
