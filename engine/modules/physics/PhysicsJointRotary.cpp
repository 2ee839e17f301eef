// The joints that act on the bodies' angles, on chipmunk's rotary spring, rotary limit, ratchet, gear and
// simple motor constraints.
#include "physics/PhysicsJointRotary.h"

#include "physics/PhysicsInput.h"

#include <chipmunk/chipmunk.h>

namespace cocos2d {

using physics::isFinite;
using physics::isFiniteNonNegative;

PhysicsJointRotarySpring* PhysicsJointRotarySpring::construct(PhysicsBody* a, PhysicsBody* b, float stiffness,
                                                              float damping) {
    // Zero stiffness or damping is accepted; only negative or non-finite values return null.
    if (!canJoin(a, b) || !isFiniteNonNegative(stiffness) || !isFiniteNonNegative(damping)) return nullptr;
    auto* joint = new PhysicsJointRotarySpring(a, b);
    joint->_stiffness = stiffness;
    joint->_damping = damping;
    attach(joint);
    return joint;
}

std::vector<cpConstraint*> PhysicsJointRotarySpring::createConstraints(cpBody* a, cpBody* b) const {
    // The rest angle is the bodies' current angle difference. For example, a at 0 and b at 1.2
    // rest at 1.2.
    return {cpDampedRotarySpringNew(a, b, cpBodyGetAngle(b) - cpBodyGetAngle(a), _stiffness, _damping)};
}

PhysicsJointRotaryLimit* PhysicsJointRotaryLimit::construct(PhysicsBody* a, PhysicsBody* b) {
    // With both limits 0, the difference between b's angle and a's is held at 0, not at the
    // difference they have when the joint starts.
    return construct(a, b, 0.0f, 0.0f);
}

PhysicsJointRotaryLimit* PhysicsJointRotaryLimit::construct(PhysicsBody* a, PhysicsBody* b, float min,
                                                            float max) {
    // Limits are taken as given, in radians of b's angle minus a's, with no reordering.
    if (!canJoin(a, b) || !isFinite(min) || !isFinite(max)) return nullptr;
    auto* joint = new PhysicsJointRotaryLimit(a, b);
    joint->_min = min;
    joint->_max = max;
    attach(joint);
    return joint;
}

std::vector<cpConstraint*> PhysicsJointRotaryLimit::createConstraints(cpBody* a, cpBody* b) const {
    return {cpRotaryLimitJointNew(a, b, _min, _max)};
}

// A ratchet step of 0 divides by zero in every step.
PhysicsJointRatchet* PhysicsJointRatchet::construct(PhysicsBody* a, PhysicsBody* b, float phase,
                                                    float ratchet) {
    // Only zero is refused, so a negative ratchet step is accepted and passed to chipmunk as is.
    if (!canJoin(a, b) || !isFinite(phase) || !isFinite(ratchet) || ratchet == 0.0f) return nullptr;
    auto* joint = new PhysicsJointRatchet(a, b);
    joint->_phase = phase;
    joint->_ratchet = ratchet;
    attach(joint);
    return joint;
}

std::vector<cpConstraint*> PhysicsJointRatchet::createConstraints(cpBody* a, cpBody* b) const {
    return {cpRatchetJointNew(a, b, _phase, _ratchet)};
}

// So does a gear ratio of 0, through its inverse.
PhysicsJointGear* PhysicsJointGear::construct(PhysicsBody* a, PhysicsBody* b, float phase, float ratio) {
    // Any other finite ratio is accepted, negatives included, along with any finite phase.
    if (!canJoin(a, b) || !isFinite(phase) || !isFinite(ratio) || ratio == 0.0f) return nullptr;
    auto* joint = new PhysicsJointGear(a, b);
    joint->_phase = phase;
    joint->_ratio = ratio;
    attach(joint);
    return joint;
}

std::vector<cpConstraint*> PhysicsJointGear::createConstraints(cpBody* a, cpBody* b) const {
    return {cpGearJointNew(a, b, _phase, _ratio)};
}

PhysicsJointMotor* PhysicsJointMotor::construct(PhysicsBody* a, PhysicsBody* b, float rate) {
    // The rate is the relative spin the motor drives toward. Any finite value passes, including 0
    // and negatives.
    if (!canJoin(a, b) || !isFinite(rate)) return nullptr;
    auto* joint = new PhysicsJointMotor(a, b);
    joint->_rate = rate;
    attach(joint);
    return joint;
}

std::vector<cpConstraint*> PhysicsJointMotor::createConstraints(cpBody* a, cpBody* b) const {
    // The motor holds the relative spin up to the joint's max force, which starts infinite.
    return {cpSimpleMotorNew(a, b, _rate)};
}

}  // namespace cocos2d
