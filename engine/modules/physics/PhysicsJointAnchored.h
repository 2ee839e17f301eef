// The joints that hold points of two bodies together: fixed, pin, distance, limit, spring and groove. Anchors
// are in each body's own coordinates unless said otherwise; lengths the joints keep are taken where the
// bodies stand when the joint starts acting. Each construct function gives null for a missing body, one
// body twice, or a number that is not finite (or a negative stiffness or damping).
#pragma once

#include "physics/PhysicsJoint.h"

#include "math/Vec2.h"

namespace cocos2d {

// Welds the bodies as they stand, turning about the anchor (in the world's coordinates).
class PhysicsJointFixed : public PhysicsJoint {
public:
    static PhysicsJointFixed* construct(PhysicsBody* a, PhysicsBody* b, const Vec2& anchr);

protected:
    using PhysicsJoint::PhysicsJoint;
    std::vector<cpConstraint*> createConstraints(cpBody* a, cpBody* b) const override;
    bool actsOnRotation() const override { return true; }
    Vec2 _anchr;
};

// Lets the bodies turn about one shared point: a pivot in the world's coordinates, or an anchor on each body.
class PhysicsJointPin : public PhysicsJoint {
public:
    static PhysicsJointPin* construct(PhysicsBody* a, PhysicsBody* b, const Vec2& pivot);
    static PhysicsJointPin* construct(PhysicsBody* a, PhysicsBody* b, const Vec2& anchr1, const Vec2& anchr2);

protected:
    using PhysicsJoint::PhysicsJoint;
    std::vector<cpConstraint*> createConstraints(cpBody* a, cpBody* b) const override;
    bool _worldPivot = false;
    Vec2 _anchr1, _anchr2;
};

// Keeps the anchors at their distance, like a rod.
class PhysicsJointDistance : public PhysicsJoint {
public:
    static PhysicsJointDistance* construct(PhysicsBody* a, PhysicsBody* b, const Vec2& anchr1,
                                           const Vec2& anchr2);

protected:
    using PhysicsJoint::PhysicsJoint;
    std::vector<cpConstraint*> createConstraints(cpBody* a, cpBody* b) const override;
    Vec2 _anchr1, _anchr2;
};

// Keeps the anchors between a least and a greatest distance, like a rope; without them, between 0 and
// their distance.
class PhysicsJointLimit : public PhysicsJoint {
public:
    static PhysicsJointLimit* construct(PhysicsBody* a, PhysicsBody* b, const Vec2& anchr1,
                                        const Vec2& anchr2);
    static PhysicsJointLimit* construct(PhysicsBody* a, PhysicsBody* b, const Vec2& anchr1,
                                        const Vec2& anchr2, float min, float max);

protected:
    using PhysicsJoint::PhysicsJoint;
    std::vector<cpConstraint*> createConstraints(cpBody* a, cpBody* b) const override;
    Vec2 _anchr1, _anchr2;
    bool _limitsGiven = false;
    float _min = 0.0f, _max = 0.0f;
};

// A damped spring between the anchors, at rest at their distance.
class PhysicsJointSpring : public PhysicsJoint {
public:
    static PhysicsJointSpring* construct(PhysicsBody* a, PhysicsBody* b, const Vec2& anchr1,
                                         const Vec2& anchr2, float stiffness, float damping);

protected:
    using PhysicsJoint::PhysicsJoint;
    std::vector<cpConstraint*> createConstraints(cpBody* a, cpBody* b) const override;
    Vec2 _anchr1, _anchr2;
    float _stiffness = 0.0f, _damping = 0.0f;
};

// Keeps the anchor of body b on the groove from grooveA to grooveB of body a.
class PhysicsJointGroove : public PhysicsJoint {
public:
    static PhysicsJointGroove* construct(PhysicsBody* a, PhysicsBody* b, const Vec2& grooveA,
                                         const Vec2& grooveB, const Vec2& anchr2);

protected:
    using PhysicsJoint::PhysicsJoint;
    std::vector<cpConstraint*> createConstraints(cpBody* a, cpBody* b) const override;
    Vec2 _grooveA, _grooveB, _anchr2;
};

}  // namespace cocos2d
