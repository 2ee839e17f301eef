// PhysicsJoint: a record that ties two bodies together; both list it until either goes. It keeps no
// constraint in the simulation.
#pragma once

namespace cocos2d {

class PhysicsBody;

class PhysicsJoint {
public:
    // Null for a null body or a body joined to itself.
    static PhysicsJoint* construct(PhysicsBody* a, PhysicsBody* b);
    // Takes the joint off both bodies and deletes it.
    static void destroy(PhysicsJoint* joint);

    virtual ~PhysicsJoint() = default;

protected:
    PhysicsJoint(PhysicsBody* a, PhysicsBody* b) : _bodyA(a), _bodyB(b) {}

    PhysicsBody* _bodyA;  // neither body is retained: a body that goes destroys its joints
    PhysicsBody* _bodyB;
};

}  // namespace cocos2d
