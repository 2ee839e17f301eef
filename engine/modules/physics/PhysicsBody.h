// PhysicsBody: a rigid body on chipmunk, attached to a node as its component; it joins the physics world of
// the node's scene while the node runs, and the world moves the node with it.
#pragma once

#include "physics/PhysicsShape.h"

#include "2d/Component.h"
#include "base/Vector.h"

#include <cstdint>
#include <vector>

struct cpBody;

namespace cocos2d {

class Node;
class PhysicsJoint;
class PhysicsWorld;

// Bodies made by the creators below default to density 0.1, restitution 0.5 and friction 0.5.
extern const PhysicsMaterial PHYSICSBODY_MATERIAL_DEFAULT;

class PhysicsBody : public Component {
public:
    // The name a body has among its node's components.
    static const char* const COMPONENT_NAME;
    // What a dynamic body weighs while its shapes give it no mass (or moment) of its own.
    static constexpr float MASS_DEFAULT = 1.0f;
    static constexpr float MOMENT_DEFAULT = 200.0f;

    static PhysicsBody* create();
    // A mass and moment of its own, to which the shapes' are added; values that are not positive and finite
    // count as none.
    static PhysicsBody* create(float mass);
    static PhysicsBody* create(float mass, float moment);
    // A dynamic body of one shape; null when the shape cannot be made.
    static PhysicsBody* createCircle(float radius,
                                     const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
                                     const Vec2& offset = Vec2::ZERO);
    static PhysicsBody* createBox(const Size& size,
                                  const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
                                  const Vec2& offset = Vec2::ZERO);
    static PhysicsBody* createPolygon(const Vec2* points, int count,
                                      const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
                                      const Vec2& offset = Vec2::ZERO);
    // Static bodies of one edge shape.
    static PhysicsBody* createEdgeBox(const Size& size,
                                      const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
                                      float border = 1.0f, const Vec2& offset = Vec2::ZERO);
    static PhysicsBody* createEdgePolygon(const Vec2* points, int count,
                                          const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
                                          float border = 1.0f);
    static PhysicsBody* createEdgeChain(const Vec2* points, int count,
                                        const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
                                        float border = 1.0f);

    // What a node's setPhysicsBody does: the body replaces the one the node carried (null takes that off);
    // a body carried by another node moves over.
    static void attach(Node* node, PhysicsBody* body);
    // The body a node carries, or null.
    static PhysicsBody* of(Node* node);

    ~PhysicsBody() override;

    // Null (and nothing done) for a null shape or one that belongs to a body; the same shape for success.
    // A shape leaving a world whose step is running cannot join another body before the step ends.
    PhysicsShape* addShape(PhysicsShape* shape, bool addMassAndMoment = true);
    void removeShape(PhysicsShape* shape, bool reduceMassAndMoment = true);
    const Vector<PhysicsShape*>& getShapes() const { return _shapes; }
    // The first shape of that tag, or null.
    PhysicsShape* getShape(int tag) const;

    const std::vector<PhysicsJoint*>& getJoints() const { return _joints; }
    // The world the body belongs to, or null.
    PhysicsWorld* getWorld() const { return _world; }
    Node* getNode() const { return _owner; }

    void setDynamic(bool dynamic);
    bool isDynamic() const { return _dynamic; }
    // The mass and moment the simulation uses (the defaults while the shapes give none).
    float getMass() const;
    float getMoment() const;

    // In the world's coordinates.
    Vec2 getPosition() const;
    // Degrees, clockwise, as nodes turn.
    float getRotation() const;
    // Points per second. The setters below ignore values that are not finite, and static bodies.
    void setVelocity(const Vec2& velocity);
    Vec2 getVelocity() const;
    // Radians per second, counter-clockwise.
    void setAngularVelocity(float velocity);
    float getAngularVelocity() const;

    // A change of velocity at once (impulse / mass). Impulses and forces are in the world's coordinates; an
    // offset is the point they act on, in the body's own coordinates (it turns with the body), and makes the
    // body turn as well.
    void applyImpulse(const Vec2& impulse, const Vec2& offset = Vec2::ZERO);
    // A steady force: it acts in every step from now on (forces add up) until resetForces. The turning
    // moment of an offset is taken where the body stands now.
    void applyForce(const Vec2& force, const Vec2& offset = Vec2::ZERO);
    void applyTorque(float torque);
    void resetForces();

    // Whether the world's gravity pulls the body (it does to begin with).
    void setGravityEnable(bool enable);
    bool isGravityEnabled() const { return _gravityEnabled; }
    // A body that may not turn keeps its angle whatever hits it; turning it off also stops it turning.
    void setRotationEnable(bool enable);
    bool isRotationEnabled() const { return _rotationEnabled; }

    // Applied to every shape the body has; the getters read the first shape (all bits set, or none for the
    // contact test, without shapes).
    void setCategoryBitmask(uint32_t bitmask);
    uint32_t getCategoryBitmask() const;
    void setCollisionBitmask(uint32_t bitmask);
    uint32_t getCollisionBitmask() const;
    void setContactTestBitmask(uint32_t bitmask);
    uint32_t getContactTestBitmask() const;

    // Component: the body follows its node into and out of the scene's world.
    void onEnter() override;
    void onExit() override;
    void onRemove() override;

    // For the world and the joints.
    cpBody* getChipmunkBody() const { return _cpBody; }
    void setWorld(PhysicsWorld* world) { _world = world; }
    PhysicsWorld* getSpaceWorld() const { return _spaceWorld; }
    void setSpaceWorld(PhysicsWorld* world) { _spaceWorld = world; }
    // Shapes whose chipmunk shapes the space holds (retained), possibly no longer in getShapes().
    Vector<PhysicsShape*>& shapesInSpace() { return _shapesInSpace; }
    // Sets the chipmunk body's type, mass and moment from the body's; only while no step or query runs.
    void applyTypeAndMass();
    // A shape that counts in the body's mass changed its own (its density changed).
    void changeShapesMass(double massDelta, double momentDelta);
    // The steady force and torque the world's steps apply.
    Vec2 getSteadyForce() const { return _force; }
    float getSteadyTorque() const { return _torque; }
    // Where the world last put the body, in the world's coordinates and node degrees; the node moved by
    // other hands when it differs.
    Vec2 syncedPosition;
    float syncedRotation = 0.0f;
    void addJoint(PhysicsJoint* joint);
    void removeJoint(PhysicsJoint* joint);

protected:
    PhysicsBody();
    bool initBody(float mass, float moment);
    // Asks the world (if any) to bring the space up to date with the body.
    void requestSync();
    void joinSceneWorld();
    void leaveWorld();

    cpBody* _cpBody = nullptr;
    Vector<PhysicsShape*> _shapes;
    Vector<PhysicsShape*> _shapesInSpace;
    std::vector<PhysicsJoint*> _joints;
    PhysicsWorld* _world = nullptr;       // the world that holds the body (it retains it)
    PhysicsWorld* _spaceWorld = nullptr;  // the world whose space holds the chipmunk body
    bool _dynamic = true;
    bool _gravityEnabled = true;
    bool _rotationEnabled = true;
    Vec2 _force;
    float _torque = 0.0f;
    double _ownMass = 0.0;
    double _ownMoment = 0.0;
    double _shapesMass = 0.0;
    double _shapesMoment = 0.0;
};

}  // namespace cocos2d
