// The joints that hold points of two bodies together, on chipmunk's pivot, pin, slide, spring and groove
// constraints.
#include "physics/PhysicsJointAnchored.h"

#include "physics/ChipmunkConvert.h"
#include "physics/PhysicsInput.h"

#include <chipmunk/chipmunk.h>

namespace cocos2d {

using physics::isFinite;
using physics::toCp;

namespace {

bool allFinite(std::initializer_list<Vec2> points) {
    for (const Vec2& p : points)
        if (!isFinite(p)) return false;
    return true;
}

// The distance between two anchors where the bodies stand now.
cpFloat anchorDistance(cpBody* a, cpBody* b, const Vec2& anchr1, const Vec2& anchr2) {
    // Both anchors are turned into world points first. For example, anchors (0,0) on unrotated
    // bodies at (0,0) and (3,4) give 5.
    return cpvdist(cpBodyLocalToWorld(a, toCp(anchr1)), cpBodyLocalToWorld(b, toCp(anchr2)));
}

}  // namespace

PhysicsJointFixed* PhysicsJointFixed::construct(PhysicsBody* a, PhysicsBody* b, const Vec2& anchr) {
    // Only the anchor is kept here. The constraints are built later, when the joint enters a
    // space, from the positions at that time.
    if (!canJoin(a, b) || !isFinite(anchr)) return nullptr;
    auto* joint = new PhysicsJointFixed(a, b);
    joint->_anchr = anchr;
    attach(joint);
    return joint;
}

std::vector<cpConstraint*> PhysicsJointFixed::createConstraints(cpBody* a, cpBody* b) const {
    // The gear keeps the angle the bodies have between them now.
    return {cpPivotJointNew(a, b, toCp(_anchr)),
            cpGearJointNew(a, b, cpBodyGetAngle(b) - cpBodyGetAngle(a), 1.0)};
}

PhysicsJointPin* PhysicsJointPin::construct(PhysicsBody* a, PhysicsBody* b, const Vec2& pivot) {
    if (!canJoin(a, b) || !isFinite(pivot)) return nullptr;
    auto* joint = new PhysicsJointPin(a, b);
    // Only _anchr1 is used in this form; _anchr2 stays unset.
    joint->_worldPivot = true;
    joint->_anchr1 = pivot;
    attach(joint);
    return joint;
}

PhysicsJointPin* PhysicsJointPin::construct(PhysicsBody* a, PhysicsBody* b, const Vec2& anchr1,
                                            const Vec2& anchr2) {
    if (!canJoin(a, b) || !allFinite({anchr1, anchr2})) return nullptr;
    auto* joint = new PhysicsJointPin(a, b);
    joint->_anchr1 = anchr1;
    joint->_anchr2 = anchr2;
    attach(joint);
    return joint;
}

std::vector<cpConstraint*> PhysicsJointPin::createConstraints(cpBody* a, cpBody* b) const {
    // A world pivot is turned into an anchor on each body when the constraint is made. The
    // two-anchor form takes body-local points directly.
    if (_worldPivot) return {cpPivotJointNew(a, b, toCp(_anchr1))};
    return {cpPivotJointNew2(a, b, toCp(_anchr1), toCp(_anchr2))};
}

PhysicsJointDistance* PhysicsJointDistance::construct(PhysicsBody* a, PhysicsBody* b, const Vec2& anchr1,
                                                      const Vec2& anchr2) {
    if (!canJoin(a, b) || !allFinite({anchr1, anchr2})) return nullptr;
    auto* joint = new PhysicsJointDistance(a, b);
    joint->_anchr1 = anchr1;
    joint->_anchr2 = anchr2;
    attach(joint);
    return joint;
}

std::vector<cpConstraint*> PhysicsJointDistance::createConstraints(cpBody* a, cpBody* b) const {
    // The pin joint takes its fixed length from where the anchors are when it is made.
    return {cpPinJointNew(a, b, toCp(_anchr1), toCp(_anchr2))};
}

PhysicsJointLimit* PhysicsJointLimit::construct(PhysicsBody* a, PhysicsBody* b, const Vec2& anchr1,
                                                const Vec2& anchr2) {
    if (!canJoin(a, b) || !allFinite({anchr1, anchr2})) return nullptr;
    auto* joint = new PhysicsJointLimit(a, b);
    joint->_anchr1 = anchr1;
    joint->_anchr2 = anchr2;
    attach(joint);
    return joint;
}

PhysicsJointLimit* PhysicsJointLimit::construct(PhysicsBody* a, PhysicsBody* b, const Vec2& anchr1,
                                                const Vec2& anchr2, float min, float max) {
    // The limits are checked before the shared construct, so bad limits never create and attach a
    // joint.
    if (!isFinite(min) || !isFinite(max)) return nullptr;
    PhysicsJointLimit* joint = construct(a, b, anchr1, anchr2);
    if (joint) {
        joint->_limitsGiven = true;
        joint->_min = min;
        joint->_max = max;
    }
    return joint;
}

std::vector<cpConstraint*> PhysicsJointLimit::createConstraints(cpBody* a, cpBody* b) const {
    // Without limits, the rope runs from 0 to the current distance. For example, anchors 5 apart
    // give a slide joint between 0 and 5.
    const cpFloat max = _limitsGiven ? _max : anchorDistance(a, b, _anchr1, _anchr2);
    return {cpSlideJointNew(a, b, toCp(_anchr1), toCp(_anchr2), _limitsGiven ? _min : 0.0, max)};
}

PhysicsJointSpring* PhysicsJointSpring::construct(PhysicsBody* a, PhysicsBody* b, const Vec2& anchr1,
                                                  const Vec2& anchr2, float stiffness, float damping) {
    // Zero stiffness or damping passes the check; only negatives and non-finite values are
    // refused.
    if (!canJoin(a, b) || !allFinite({anchr1, anchr2}) || !physics::isFiniteNonNegative(stiffness) ||
        !physics::isFiniteNonNegative(damping))
        return nullptr;
    auto* joint = new PhysicsJointSpring(a, b);
    joint->_anchr1 = anchr1;
    joint->_anchr2 = anchr2;
    joint->_stiffness = stiffness;
    joint->_damping = damping;
    attach(joint);
    return joint;
}

std::vector<cpConstraint*> PhysicsJointSpring::createConstraints(cpBody* a, cpBody* b) const {
    // The rest length is the current anchor distance, so the spring exerts no force at the moment
    // it starts acting.
    return {cpDampedSpringNew(a, b, toCp(_anchr1), toCp(_anchr2), anchorDistance(a, b, _anchr1, _anchr2),
                              _stiffness, _damping)};
}

PhysicsJointGroove* PhysicsJointGroove::construct(PhysicsBody* a, PhysicsBody* b, const Vec2& grooveA,
                                                  const Vec2& grooveB, const Vec2& anchr2) {
    // grooveA and grooveB are in body a's coordinates, and anchr2 is in body b's.
    if (!canJoin(a, b) || !allFinite({grooveA, grooveB, anchr2})) return nullptr;
    auto* joint = new PhysicsJointGroove(a, b);
    joint->_grooveA = grooveA;
    joint->_grooveB = grooveB;
    joint->_anchr2 = anchr2;
    attach(joint);
    return joint;
}

std::vector<cpConstraint*> PhysicsJointGroove::createConstraints(cpBody* a, cpBody* b) const {
    return {cpGrooveJointNew(a, b, toCp(_grooveA), toCp(_grooveB), toCp(_anchr2))};
}

}  // namespace cocos2d
