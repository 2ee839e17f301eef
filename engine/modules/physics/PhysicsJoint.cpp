// Joints between bodies.
#include "physics/PhysicsJoint.h"

#include "physics/PhysicsBody.h"

namespace cocos2d {

PhysicsJoint* PhysicsJoint::construct(PhysicsBody* a, PhysicsBody* b) {
    if (!a || !b || a == b) return nullptr;
    auto* joint = new PhysicsJoint(a, b);
    a->addJoint(joint);
    b->addJoint(joint);
    return joint;
}

void PhysicsJoint::destroy(PhysicsJoint* joint) {
    if (!joint) return;
    joint->_bodyA->removeJoint(joint);
    joint->_bodyB->removeJoint(joint);
    delete joint;
}

}  // namespace cocos2d
