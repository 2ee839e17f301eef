// The joints that act on the bodies' angles: rotary spring, rotary limit, ratchet, gear and motor. Angles
// are in radians, counter-clockwise, and rates in radians per second. Each construct function gives null for
// a missing body, one body twice, or a number that is not finite (or a negative stiffness or damping, a
// ratchet step or gear ratio of 0). They act only while at least one of the bodies can turn.
#pragma once

#include "physics/PhysicsJoint.h"

namespace cocos2d {

// A damped spring on the angle between the bodies, at rest at the angle they have when it starts acting.
class PhysicsJointRotarySpring : public PhysicsJoint {
public:
    static PhysicsJointRotarySpring* construct(PhysicsBody* a, PhysicsBody* b, float stiffness,
                                               float damping);

protected:
    using PhysicsJoint::PhysicsJoint;
    std::vector<cpConstraint*> createConstraints(cpBody* a, cpBody* b) const override;
    bool actsOnRotation() const override { return true; }
    float _stiffness = 0.0f, _damping = 0.0f;
};

// Keeps the angle of b less that of a between min and max (both 0 when not given).
class PhysicsJointRotaryLimit : public PhysicsJoint {
public:
    static PhysicsJointRotaryLimit* construct(PhysicsBody* a, PhysicsBody* b);
    static PhysicsJointRotaryLimit* construct(PhysicsBody* a, PhysicsBody* b, float min, float max);

protected:
    using PhysicsJoint::PhysicsJoint;
    std::vector<cpConstraint*> createConstraints(cpBody* a, cpBody* b) const override;
    bool actsOnRotation() const override { return true; }
    float _min = 0.0f, _max = 0.0f;
};

// Lets the angle between the bodies grow one way only, in steps of `ratchet` from `phase`.
class PhysicsJointRatchet : public PhysicsJoint {
public:
    static PhysicsJointRatchet* construct(PhysicsBody* a, PhysicsBody* b, float phase, float ratchet);

protected:
    using PhysicsJoint::PhysicsJoint;
    std::vector<cpConstraint*> createConstraints(cpBody* a, cpBody* b) const override;
    bool actsOnRotation() const override { return true; }
    float _phase = 0.0f, _ratchet = 0.0f;
};

// Couples the angles: b's times `ratio`, less a's, stays at `phase` (so b turns 1/ratio as fast as a).
class PhysicsJointGear : public PhysicsJoint {
public:
    static PhysicsJointGear* construct(PhysicsBody* a, PhysicsBody* b, float phase, float ratio);

protected:
    using PhysicsJoint::PhysicsJoint;
    std::vector<cpConstraint*> createConstraints(cpBody* a, cpBody* b) const override;
    bool actsOnRotation() const override { return true; }
    float _phase = 0.0f, _ratio = 1.0f;
};

// Keeps a turning at `rate` relative to b.
class PhysicsJointMotor : public PhysicsJoint {
public:
    static PhysicsJointMotor* construct(PhysicsBody* a, PhysicsBody* b, float rate);

protected:
    using PhysicsJoint::PhysicsJoint;
    std::vector<cpConstraint*> createConstraints(cpBody* a, cpBody* b) const override;
    bool actsOnRotation() const override { return true; }
    float _rate = 0.0f;
};

}  // namespace cocos2d
