// Bodies: their shapes, mass and type, and their membership of the world of their node's scene.
#include "physics/PhysicsBody.h"

#include "base/Autoreleased.h"
#include "physics/ChipmunkConvert.h"
#include "physics/PhysicsInput.h"
#include "physics/PhysicsJoint.h"
#include "physics/PhysicsWorld.h"

#include "2d/Node.h"

#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <cmath>

namespace cocos2d {

const PhysicsMaterial PHYSICSBODY_MATERIAL_DEFAULT(0.1f, 0.5f, 0.5f);
const char* const PhysicsBody::COMPONENT_NAME = "PhysicsBody";

namespace {

// Beyond these speeds a body has been flung out of any game. Holding it there keeps the velocity finite,
// which chipmunk checks after every step (and aborts on).
constexpr double kMaxSpeed = 1e12;
constexpr double kMaxAngularSpeed = 1e12;

bool positiveFinite(double v) {
    return std::isfinite(v) && v > 0.0;
}

// Each step's velocity update of a body: its own gravity switch and steady forces, and the speed limits.
void integrateVelocity(cpBody* cp, cpVect gravity, cpFloat damping, cpFloat dt) {
    if (auto* body = static_cast<PhysicsBody*>(cpBodyGetUserData(cp))) {
        if (!body->isGravityEnabled()) gravity = cpvzero;
        // Chipmunk clears a body's force and torque with every step, and nothing else sets them.
        cpBodySetForce(cp, physics::toCp(body->getSteadyForce()));
        cpBodySetTorque(cp, body->getSteadyTorque());
    }
    cpBodyUpdateVelocity(cp, gravity, damping, dt);
    const cpVect v = cpBodyGetVelocity(cp);
    const cpFloat speed = cpvlength(v);
    if (speed > kMaxSpeed) cpBodySetVelocity(cp, cpvmult(v, kMaxSpeed / speed));
    const cpFloat w = cpBodyGetAngularVelocity(cp);
    if (std::fabs(w) > kMaxAngularSpeed) cpBodySetAngularVelocity(cp, std::copysign(kMaxAngularSpeed, w));
}

// A body of one shape; null when the shape could not be made.
PhysicsBody* bodyWith(PhysicsShape* shape, bool dynamic) {
    if (!shape) return nullptr;
    PhysicsBody* body = PhysicsBody::create();
    if (!body) return nullptr;
    body->addShape(shape);
    body->setDynamic(dynamic);
    return body;
}

}  // namespace

PhysicsBody::PhysicsBody() {
    setName(COMPONENT_NAME);
}

bool PhysicsBody::initBody(float mass, float moment) {
    _ownMass = positiveFinite(mass) ? mass : 0.0;
    _ownMoment = positiveFinite(moment) ? moment : 0.0;
    _cpBody = cpBodyNew(getMass(), getMoment());
    cpBodySetUserData(_cpBody, this);
    cpBodySetVelocityUpdateFunc(_cpBody, integrateVelocity);
    return true;
}

PhysicsBody* PhysicsBody::create() {
    return create(0.0f, 0.0f);
}

PhysicsBody* PhysicsBody::create(float mass) {
    return create(mass, 0.0f);
}

PhysicsBody* PhysicsBody::create(float mass, float moment) {
    auto* body = new PhysicsBody();
    body->initBody(mass, moment);
    return autoreleased(body);
}

PhysicsBody* PhysicsBody::createCircle(float radius, const PhysicsMaterial& material, const Vec2& offset) {
    return bodyWith(PhysicsShapeCircle::create(radius, material, offset), true);
}

PhysicsBody* PhysicsBody::createBox(const Size& size, const PhysicsMaterial& material, const Vec2& offset) {
    return bodyWith(PhysicsShapeBox::create(size, material, offset), true);
}

PhysicsBody* PhysicsBody::createPolygon(const Vec2* points, int count, const PhysicsMaterial& material,
                                        const Vec2& offset) {
    return bodyWith(PhysicsShapePolygon::create(points, count, material, offset), true);
}

PhysicsBody* PhysicsBody::createEdgeBox(const Size& size, const PhysicsMaterial& material, float border,
                                        const Vec2& offset) {
    return bodyWith(PhysicsShapeEdgeBox::create(size, material, border, offset), false);
}

PhysicsBody* PhysicsBody::createEdgePolygon(const Vec2* points, int count, const PhysicsMaterial& material,
                                            float border) {
    return bodyWith(PhysicsShapeEdgePolygon::create(points, count, material, border), false);
}

PhysicsBody* PhysicsBody::createEdgeChain(const Vec2* points, int count, const PhysicsMaterial& material,
                                          float border) {
    return bodyWith(PhysicsShapeEdgeChain::create(points, count, material, border), false);
}

void PhysicsBody::attach(Node* node, PhysicsBody* body) {
    if (!node) return;
    PhysicsBody* old = of(node);
    if (old == body) return;
    if (body) body->retain();  // it may be the last reference its old node held
    if (old) node->removeComponent(old);
    if (body) {
        if (Node* previous = body->getNode()) previous->removeComponent(body);
        node->addComponent(body);
        body->release();
    }
}

PhysicsBody* PhysicsBody::of(Node* node) {
    return node ? dynamic_cast<PhysicsBody*>(node->getComponent(COMPONENT_NAME)) : nullptr;
}

PhysicsBody::~PhysicsBody() {
    // A world holds its bodies (and bodies it is still to take out of its space), so none is in a space here.
    while (!_joints.empty())
        PhysicsJoint::destroy(_joints.back());
    for (PhysicsShape* shape : _shapes) {
        shape->setBody(nullptr);
        shape->setChipmunkBody(nullptr);
    }
    _shapes.clear();
    _shapesInSpace.clear();
    if (_cpBody) cpBodyFree(_cpBody);
}

PhysicsShape* PhysicsBody::addShape(PhysicsShape* shape, bool addMassAndMoment) {
    if (!shape || shape->getBody()) return nullptr;
    // A shape on its way out of a running step's space still has its chipmunk body there.
    if (shape->getSpaceWorld()) return nullptr;
    shape->setChipmunkBody(_cpBody);
    shape->setBody(this);
    shape->setCountedInBody(addMassAndMoment);
    _shapes.pushBack(shape);
    if (addMassAndMoment) {
        _shapesMass += shape->getMass();
        _shapesMoment += shape->getMoment();
    }
    requestSync();
    return shape;
}

void PhysicsBody::removeShape(PhysicsShape* shape, bool reduceMassAndMoment) {
    if (!shape || shape->getBody() != this) return;
    if (reduceMassAndMoment) {
        _shapesMass = std::max(0.0, _shapesMass - shape->getMass());
        _shapesMoment = std::max(0.0, _shapesMoment - shape->getMoment());
    }
    shape->setBody(nullptr);
    shape->setCountedInBody(false);
    // A shape still in a space keeps its chipmunk body until the world takes it out.
    if (!shape->getSpaceWorld()) shape->setChipmunkBody(nullptr);
    // Erasing may release the last reference; the space, if it holds the shape, keeps its own.
    _shapes.eraseObject(shape);
    requestSync();
}

PhysicsShape* PhysicsBody::getShape(int tag) const {
    for (PhysicsShape* shape : _shapes)
        if (shape->getTag() == tag) return shape;
    return nullptr;
}

void PhysicsBody::setDynamic(bool dynamic) {
    if (_dynamic == dynamic) return;
    _dynamic = dynamic;
    requestSync();
}

float PhysicsBody::getMass() const {
    const double mass = _ownMass + _shapesMass;
    if (!positiveFinite(mass)) return std::isfinite(mass) ? MASS_DEFAULT : PHYSICS_INFINITY;
    return mass > PHYSICS_INFINITY ? PHYSICS_INFINITY : static_cast<float>(mass);
}

float PhysicsBody::getMoment() const {
    const double moment = _ownMoment + _shapesMoment;
    if (!positiveFinite(moment)) return std::isfinite(moment) ? MOMENT_DEFAULT : PHYSICS_INFINITY;
    return moment > PHYSICS_INFINITY ? PHYSICS_INFINITY : static_cast<float>(moment);
}

void PhysicsBody::applyTypeAndMass() {
    const cpBodyType wanted = _dynamic ? CP_BODY_TYPE_DYNAMIC : CP_BODY_TYPE_STATIC;
    if (cpBodyGetType(_cpBody) != wanted) cpBodySetType(_cpBody, wanted);
    // Turning dynamic makes chipmunk add up the shapes' own masses, which ours leave at 0: set ours again.
    if (wanted == CP_BODY_TYPE_DYNAMIC) {
        cpBodySetMass(_cpBody, getMass());
        // An infinite moment is chipmunk's way of a body that does not turn.
        cpBodySetMoment(_cpBody, _rotationEnabled ? static_cast<cpFloat>(getMoment()) : INFINITY);
    }
}

void PhysicsBody::changeShapesMass(double massDelta, double momentDelta) {
    _shapesMass = std::max(0.0, _shapesMass + massDelta);
    _shapesMoment = std::max(0.0, _shapesMoment + momentDelta);
    requestSync();
}

Vec2 PhysicsBody::getPosition() const {
    return physics::fromCp(cpBodyGetPosition(_cpBody));
}

float PhysicsBody::getRotation() const {
    return -static_cast<float>(cpBodyGetAngle(_cpBody) * 180.0 / M_PI);
}

void PhysicsBody::setVelocity(const Vec2& velocity) {
    if (!physics::isFinite(velocity) || !_dynamic) return;
    cpBodySetVelocity(_cpBody, physics::toCp(velocity));
}

Vec2 PhysicsBody::getVelocity() const {
    return physics::fromCp(cpBodyGetVelocity(_cpBody));
}

void PhysicsBody::setAngularVelocity(float velocity) {
    if (!physics::isFinite(velocity) || !_dynamic) return;
    cpBodySetAngularVelocity(_cpBody, velocity);
}

float PhysicsBody::getAngularVelocity() const {
    return static_cast<float>(cpBodyGetAngularVelocity(_cpBody));
}

void PhysicsBody::applyImpulse(const Vec2& impulse, const Vec2& offset) {
    if (!_dynamic || !physics::isFinite(impulse) || !physics::isFinite(offset)) return;
    cpBodyApplyImpulseAtWorldPoint(_cpBody, physics::toCp(impulse),
                                   cpBodyLocalToWorld(_cpBody, physics::toCp(offset)));
}

void PhysicsBody::applyForce(const Vec2& force, const Vec2& offset) {
    if (!_dynamic || !physics::isFinite(force) || !physics::isFinite(offset)) return;
    const cpVect arm = cpvrotate(physics::toCp(offset), cpBodyGetRotation(_cpBody));
    const Vec2 total = _force + force;
    const double torque = static_cast<double>(_torque) + cpvcross(arm, physics::toCp(force));
    // Sums past the float range would reach chipmunk as infinities.
    if (!physics::isFinite(total) || !(std::fabs(torque) <= PHYSICS_INFINITY)) return;
    _force = total;
    _torque = static_cast<float>(torque);
}

void PhysicsBody::applyTorque(float torque) {
    if (!_dynamic || !physics::isFinite(torque) || !physics::isFinite(_torque + torque)) return;
    _torque += torque;
}

void PhysicsBody::resetForces() {
    _force = Vec2::ZERO;
    _torque = 0.0f;
}

void PhysicsBody::setGravityEnable(bool enable) {
    _gravityEnabled = enable;
}

void PhysicsBody::setRotationEnable(bool enable) {
    if (_rotationEnabled == enable) return;
    _rotationEnabled = enable;
    if (!enable && _dynamic) cpBodySetAngularVelocity(_cpBody, 0.0);
    requestSync();
}

void PhysicsBody::setCategoryBitmask(uint32_t bitmask) {
    for (PhysicsShape* shape : _shapes)
        shape->setCategoryBitmask(bitmask);
}

uint32_t PhysicsBody::getCategoryBitmask() const {
    return _shapes.empty() ? UINT32_MAX : _shapes.front()->getCategoryBitmask();
}

void PhysicsBody::setCollisionBitmask(uint32_t bitmask) {
    for (PhysicsShape* shape : _shapes)
        shape->setCollisionBitmask(bitmask);
}

uint32_t PhysicsBody::getCollisionBitmask() const {
    return _shapes.empty() ? UINT32_MAX : _shapes.front()->getCollisionBitmask();
}

void PhysicsBody::setContactTestBitmask(uint32_t bitmask) {
    for (PhysicsShape* shape : _shapes)
        shape->setContactTestBitmask(bitmask);
}

uint32_t PhysicsBody::getContactTestBitmask() const {
    return _shapes.empty() ? 0 : _shapes.front()->getContactTestBitmask();
}

void PhysicsBody::addJoint(PhysicsJoint* joint) {
    if (joint && std::find(_joints.begin(), _joints.end(), joint) == _joints.end()) _joints.push_back(joint);
}

void PhysicsBody::removeJoint(PhysicsJoint* joint) {
    _joints.erase(std::remove(_joints.begin(), _joints.end(), joint), _joints.end());
}

void PhysicsBody::requestSync() {
    if (_world) {
        _world->requestSync(this);
    } else if (_spaceWorld) {
        _spaceWorld->requestSync(this);
    } else {
        applyTypeAndMass();
    }
}

// ---- the node's component

void PhysicsBody::joinSceneWorld() {
    if (PhysicsWorld* world = PhysicsWorld::forNode(_owner)) world->addBody(this);
}

void PhysicsBody::leaveWorld() {
    if (_world) _world->removeBody(this);
}

// A body added to a running node gets onEnter from the node as well.
void PhysicsBody::onEnter() {
    joinSceneWorld();
}

void PhysicsBody::onExit() {
    leaveWorld();
}

void PhysicsBody::onRemove() {
    leaveWorld();
}

}  // namespace cocos2d
