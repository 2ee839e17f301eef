// The physics world on a chipmunk space: membership of bodies, shapes and joints kept in step with the space,
// the fixed steps of a frame with their node synchronisation, contact dispatch and queries.
#include "physics/PhysicsWorld.h"

#include "physics/ChipmunkConvert.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsContact.h"
#include "physics/PhysicsInput.h"
#include "physics/PhysicsJoint.h"
#include "physics/PhysicsShape.h"

#include "2d/Node.h"
#include "2d/Scene.h"
#include "base/Autoreleased.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/Scheduler.h"

#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace cocos2d {

using physics::fromCp;
using physics::toCp;

namespace {

// A long stall is not caught up in one huge step, which would let bodies pass through each other.
constexpr float kMaxStep = 0.25f;
// Handlers that keep changing bodies while their changes are applied cannot hold the frame: what is left
// after this many rounds waits for the next step.
constexpr int kMaxFlushRounds = 8;

PhysicsWorld* worldOf(cpDataPointer data) {
    return static_cast<PhysicsWorld*>(data);
}

cpBool onBegin(cpArbiter* arbiter, cpSpace*, cpDataPointer data) {
    return worldOf(data)->contactBegin(arbiter) ? cpTrue : cpFalse;
}

cpBool onPreSolve(cpArbiter* arbiter, cpSpace*, cpDataPointer data) {
    return worldOf(data)->contactPreSolve(arbiter) ? cpTrue : cpFalse;
}

void onPostSolve(cpArbiter* arbiter, cpSpace*, cpDataPointer data) {
    worldOf(data)->contactPostSolve(arbiter);
}

void onSeparate(cpArbiter* arbiter, cpSpace*, cpDataPointer data) {
    worldOf(data)->contactSeparate(arbiter);
}

// A world arriving on a scene that runs (the main scene, say) takes in the bodies already there; each goes to
// the world its node now belongs to, which may be this one or an outer scene's.
void addWorldToScene(Scene* scene) {
    scene->setPhysicsWorld(PhysicsWorld::construct(scene));
    // Found first and held: a body leaving another world ends its contacts, whose handlers may change the
    // tree.
    Vector<Node*> carriers;
    std::vector<Node*> pending{scene};
    while (!pending.empty()) {
        Node* node = pending.back();
        pending.pop_back();
        if (!node->isRunning()) continue;
        if (PhysicsBody::of(node)) carriers.pushBack(node);
        for (Node* child : node->getChildren())
            pending.push_back(child);
    }
    for (Node* node : carriers) {
        PhysicsBody* body = PhysicsBody::of(node);
        PhysicsWorld* world = node->isRunning() ? PhysicsWorld::forNode(node) : nullptr;
        if (body && world) world->addBody(body);
    }
}

PhysicsShape* shapeOf(const cpShape* shape) {
    return static_cast<PhysicsShape*>(cpShapeGetUserData(shape));
}

// A node's place and turn in the scene: its parent's transform applied to its position; the rotations of
// its ancestors added up.
Vec2 worldPosition(const Node* node) {
    const Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

float worldRotation(const Node* node) {
    float rotation = 0.0f;
    for (const Node* n = node; n; n = n->getParent())
        rotation += n->getRotation();
    return rotation;
}

double toRadians(float clockwiseDegrees) {
    return -static_cast<double>(clockwiseDegrees) * M_PI / 180.0;
}

void addUnique(std::vector<PhysicsShape*>* shapes, PhysicsShape* shape) {
    if (shape && std::find(shapes->begin(), shapes->end(), shape) == shapes->end()) shapes->push_back(shape);
}

}  // namespace

PhysicsWorld::Lock::Lock(PhysicsWorld* world) : _world(world) {
    _world->retain();
    ++_world->_locks;
}

PhysicsWorld::Lock::~Lock() {
    if (--_world->_locks == 0) _world->flushPending();
    _world->release();
}

PhysicsWorld* PhysicsWorld::construct(Scene* scene) {
    if (!scene) return nullptr;
    return autoreleasedIfInit(new PhysicsWorld(), &PhysicsWorld::init, scene);
}

void PhysicsWorld::enableForScenesWithPhysics() {
    Scene::addPhysicsWorldMaker(addWorldToScene);
}

PhysicsWorld* PhysicsWorld::of(const Scene* scene) {
    return scene ? dynamic_cast<PhysicsWorld*>(scene->getPhysicsWorld()) : nullptr;
}

PhysicsWorld* PhysicsWorld::forNode(const Node* node) {
    PhysicsWorld* found = nullptr;
    for (const Node* n = node; n; n = n->getParent())
        if (PhysicsWorld* world = of(dynamic_cast<const Scene*>(n))) found = world;
    return found;
}

bool PhysicsWorld::init(Scene* scene) {
    _scene = scene;
    // Debian's chipmunk prints a banner to stdout here; it cannot be turned off.
    _space = cpSpaceNew();
    cpSpaceSetUserData(_space, this);
    cpSpaceSetGravity(_space, toCp(_gravity));
    cpCollisionHandler* handler = cpSpaceAddDefaultCollisionHandler(_space);
    handler->beginFunc = onBegin;
    handler->preSolveFunc = onPreSolve;
    handler->postSolveFunc = onPostSolve;
    handler->separateFunc = onSeparate;
    handler->userData = this;
    // The scheduler never retains its targets; the destructor unschedules.
    Director::getInstance()->getScheduler()->scheduleUpdate(this, Scheduler::PRIORITY_SYSTEM, false);
    return true;
}

PhysicsWorld::~PhysicsWorld() {
    Director::getInstance()->getScheduler()->unscheduleUpdate(this);
    // Contacts cut short here reach no handler: the scene is going.
    _destroying = true;
    // The joints go first: their constraints hold the bodies' chipmunk bodies.
    removeAllJoints(true);
    syncPendingJoints(std::exchange(_pendingJoints, {}));
    Vector<PhysicsBody*> bodies = _bodies;
    bodies.pushBack(_pending);
    for (PhysicsBody* body : bodies) {
        if (body->getWorld() == this) body->setWorld(nullptr);
        if (body->getSpaceWorld() == this) removeFromSpace(body);
    }
    _bodies.clear();
    _pending.clear();
    _contacts.clear();
    cpSpaceFree(_space);
}

void PhysicsWorld::setGravity(const Vec2& gravity) {
    if (!physics::isFinite(gravity)) return;
    _gravity = gravity;
    cpSpaceSetGravity(_space, toCp(gravity));
}

bool PhysicsWorld::isLocked() const {
    return _locks > 0 || cpSpaceIsLocked(_space);
}

// ---- membership

void PhysicsWorld::addBody(PhysicsBody* body) {
    if (!body || body->getWorld() == this) return;
    if (PhysicsWorld* other = body->getWorld()) other->removeBody(body);
    _bodies.pushBack(body);
    body->setWorld(this);
    requestSync(body);
}

void PhysicsWorld::removeBody(PhysicsBody* body) {
    if (!body || body->getWorld() != this) return;
    body->retain();  // the space may still hold it until the sync
    for (PhysicsJoint* joint : std::vector<PhysicsJoint*>(body->getJoints()))
        if (joint->getWorld() == this) removeJoint(joint, true);
    body->setWorld(nullptr);
    _bodies.eraseObject(body);
    requestSync(body);
    body->release();
}

void PhysicsWorld::requestSync(PhysicsBody* body) {
    if (!body) return;
    if (isLocked()) {
        if (!_pending.contains(body)) _pending.pushBack(body);
        return;
    }
    Lock lock(this);
    sync(body);
}

void PhysicsWorld::flushPending() {
    if (isLocked()) return;
    for (int round = 0; round < kMaxFlushRounds && !(_pending.empty() && _pendingJoints.empty()); ++round) {
        // Joints first: a constraint leaves the space before the bodies it holds.
        std::vector<PhysicsJoint*> joints = std::exchange(_pendingJoints, {});
        Vector<PhysicsBody*> batch = std::move(_pending);
        ++_locks;
        syncPendingJoints(joints);
        for (PhysicsBody* body : batch)
            sync(body);
        --_locks;
    }
}

void PhysicsWorld::syncPendingJoints(const std::vector<PhysicsJoint*>& joints) {
    for (PhysicsJoint* joint : joints) {
        // Read before finish, which may delete the joint; the bodies stay retained until it is through.
        PhysicsBody* a = joint->getBodyA();
        PhysicsBody* b = joint->getBodyB();
        joint->_pendingWorld = nullptr;
        syncJoint(joint);
        PhysicsJoint::finish(joint);
        a->release();
        b->release();
    }
}

void PhysicsWorld::sync(PhysicsBody* body) {
    PhysicsWorld* target = body->getWorld();
    if (body->getSpaceWorld() == this && target != this) removeFromSpace(body);
    if (target != this) {
        if (!body->getSpaceWorld()) body->applyTypeAndMass();
        return;
    }
    if (PhysicsWorld* other = body->getSpaceWorld(); other && other != this) {
        // Still in the space of a world it left; that one takes it out (now, or once its step ends).
        other->requestSync(body);
        if (body->getSpaceWorld()) {
            if (!_pending.contains(body)) _pending.pushBack(body);
            return;
        }
    }
    cpBody* cp = body->getChipmunkBody();
    body->applyTypeAndMass();
    const bool joining = body->getSpaceWorld() != this;
    if (joining) {
        cpSpaceAddBody(_space, cp);
        body->setSpaceWorld(this);
        body->syncedPosition = Vec2(NAN, NAN);  // placed at its node below
    }

    Vector<PhysicsShape*>& inSpace = body->shapesInSpace();
    for (PhysicsShape* shape : Vector<PhysicsShape*>(inSpace)) {
        if (shape->getBody() == body) continue;
        for (cpShape* s : shape->getChipmunkShapes())
            cpSpaceRemoveShape(_space, s);
        shape->setSpaceWorld(nullptr);
        if (!shape->getBody()) shape->setChipmunkBody(nullptr);
        inSpace.eraseObject(shape);
    }
    if (joining) moveNodeToBody(body);
    for (PhysicsShape* shape : body->getShapes()) {
        if (inSpace.contains(shape)) continue;
        for (cpShape* s : shape->getChipmunkShapes())
            cpSpaceAddShape(_space, s);
        shape->setSpaceWorld(this);
        inSpace.pushBack(shape);
    }
    // Its joints act once both bodies are here, and only while chipmunk can solve them.
    syncJointsOf(body);
}

void PhysicsWorld::removeFromSpace(PhysicsBody* body) {
    // Joints leave with it (normally they went when it left the world).
    for (PhysicsJoint* joint : body->getJoints()) {
        if (joint->_spaceWorld != this) continue;
        for (cpConstraint* constraint : joint->_constraints)
            cpSpaceRemoveConstraint(_space, constraint);
        joint->_spaceWorld = nullptr;
    }
    Vector<PhysicsShape*>& inSpace = body->shapesInSpace();
    // Removing a shape ends its contacts at once (their separate handlers run inside this call).
    for (PhysicsShape* shape : Vector<PhysicsShape*>(inSpace)) {
        for (cpShape* s : shape->getChipmunkShapes())
            cpSpaceRemoveShape(_space, s);
        shape->setSpaceWorld(nullptr);
    }
    inSpace.clear();
    cpSpaceRemoveBody(_space, body->getChipmunkBody());
    body->setSpaceWorld(nullptr);
}

// ---- joints

bool PhysicsWorld::addJoint(PhysicsJoint* joint) {
    if (!joint || joint->_destroyed) return false;
    if (joint->getBodyA()->getWorld() != this || joint->getBodyB()->getWorld() != this) return false;
    if (joint->_world == this) return true;
    joint->_world = this;
    _joints.push_back(joint);
    requestJointSync(joint);
    return true;
}

void PhysicsWorld::removeJoint(PhysicsJoint* joint, bool destroy) {
    if (!joint || joint->_world != this) return;
    if (destroy) {
        PhysicsJoint::destroy(joint);
        return;
    }
    forgetJoint(joint);
    requestJointSync(joint);
}

void PhysicsWorld::removeAllJoints(bool destroy) {
    for (PhysicsJoint* joint : std::vector<PhysicsJoint*>(_joints))
        removeJoint(joint, destroy);
}

void PhysicsWorld::forgetJoint(PhysicsJoint* joint) {
    _joints.erase(std::remove(_joints.begin(), _joints.end(), joint), _joints.end());
    joint->_world = nullptr;
}

void PhysicsWorld::requestJointSync(PhysicsJoint* joint) {
    if (!joint) return;
    if (joint->_pendingWorld && joint->_pendingWorld != this) {
        joint->_pendingWorld->requestJointSync(joint);
        return;
    }
    if (isLocked()) {
        if (joint->_pendingWorld == this) return;
        joint->_pendingWorld = this;
        joint->getBodyA()->retain();
        joint->getBodyB()->retain();
        _pendingJoints.push_back(joint);
        return;
    }
    syncJoint(joint);
    PhysicsJoint::finish(joint);
}

void PhysicsWorld::syncJoint(PhysicsJoint* joint) {
    PhysicsBody* a = joint->getBodyA();
    PhysicsBody* b = joint->getBodyB();
    const bool wanted = !joint->_destroyed && joint->_enabled && joint->_world == this &&
                        a->getSpaceWorld() == this && b->getSpaceWorld() == this && joint->isSolvable();
    if (wanted && joint->_spaceWorld != this) {
        // A space takes a constraint only once, and only one space at a time.
        if (joint->_spaceWorld || !joint->makeConstraints()) return;
        joint->applySettings();
        for (cpConstraint* constraint : joint->_constraints)
            cpSpaceAddConstraint(_space, constraint);
        joint->_spaceWorld = this;
    } else if (!wanted && joint->_spaceWorld == this) {
        for (cpConstraint* constraint : joint->_constraints)
            cpSpaceRemoveConstraint(_space, constraint);
        joint->_spaceWorld = nullptr;
    } else if (wanted) {
        joint->applySettings();
    }
}

void PhysicsWorld::syncJointsOf(PhysicsBody* body) {
    for (PhysicsJoint* joint : body->getJoints())
        if (joint->_world == this || joint->_spaceWorld == this) syncJoint(joint);
}

// ---- stepping

void PhysicsWorld::moveNodeToBody(PhysicsBody* body) {
    Node* node = body->getNode();
    if (!node) return;
    const Vec2 position = worldPosition(node);
    const float rotation = worldRotation(node);
    // Nodes placed at values chipmunk refuses leave their bodies where they were.
    if (!physics::isFinite(position) || !physics::isFinite(rotation)) return;
    if (position == body->syncedPosition && rotation == body->syncedRotation) return;
    cpBody* cp = body->getChipmunkBody();
    cpBodySetPosition(cp, toCp(position));
    cpBodySetAngle(cp, toRadians(rotation));
    body->syncedPosition = position;
    body->syncedRotation = rotation;
    if (cpBodyGetType(cp) == CP_BODY_TYPE_STATIC) cpSpaceReindexShapesForBody(_space, cp);
}

void PhysicsWorld::moveBodyToNode(PhysicsBody* body) {
    Node* node = body->getNode();
    if (!node || !body->isDynamic()) return;
    const Vec2 position = body->getPosition();
    const float rotation = body->getRotation();
    if (!physics::isFinite(position) || !physics::isFinite(rotation)) return;
    Node* parent = node->getParent();
    node->setPosition(parent ? parent->convertToNodeSpace(position) : position);
    node->setRotation(rotation - (parent ? worldRotation(parent) : 0.0f));
    // What the node reads back, so that the next step sees it as unmoved.
    body->syncedPosition = worldPosition(node);
    body->syncedRotation = worldRotation(node);
}

void PhysicsWorld::step(float dt) {
    if (!std::isfinite(dt) || dt <= 0.0f || isLocked()) return;
    if (dt > kMaxStep) dt = kMaxStep;
    Lock lock(this);
    for (PhysicsBody* body : Vector<PhysicsBody*>(_bodies))
        if (body->getSpaceWorld() == this) moveNodeToBody(body);
    cpSpaceStep(_space, dt);
    for (PhysicsBody* body : Vector<PhysicsBody*>(_bodies))
        if (body->getSpaceWorld() == this) moveBodyToNode(body);
}

void PhysicsWorld::advance(float dt) {
    if (!std::isfinite(dt) || dt < 0.0f) return;
    // A frame of exactly n steps takes n of them, whatever the float rounding of its length.
    constexpr float kSlack = FIXED_STEP * 1e-3f;
    constexpr float kMaxCarried = FIXED_STEP * MAX_STEPS_PER_FRAME;
    float time = _carried + dt;
    int steps = 0;
    while (steps < MAX_STEPS_PER_FRAME && time + kSlack >= FIXED_STEP) {
        time -= FIXED_STEP;
        ++steps;
    }
    _carried = std::min(std::max(time, 0.0f), kMaxCarried);
    // A handler may drop the scene, and the world with it, during a step.
    retain();
    for (int i = 0; i < steps; ++i)
        step(FIXED_STEP);
    release();
}

void PhysicsWorld::update(float dt) {
    if (_scene && _scene->isRunning()) advance(dt);
}

// ---- contacts

void PhysicsWorld::dispatch(PhysicsContact* contact) {
    contact->retain();
    Director::getInstance()->getEventDispatcher()->dispatchEvent(contact);
    contact->endPhase();
    contact->release();
}

bool PhysicsWorld::contactBegin(cpArbiter* arbiter) {
    if (_destroying) return true;
    cpShape* a = nullptr;
    cpShape* b = nullptr;
    cpArbiterGetShapes(arbiter, &a, &b);
    PhysicsShape* shapeA = shapeOf(a);
    PhysicsShape* shapeB = shapeOf(b);
    if (!shapeA || !shapeB) return true;
    const bool reported = (shapeA->getCategoryBitmask() & shapeB->getContactTestBitmask()) != 0 ||
                          (shapeB->getCategoryBitmask() & shapeA->getContactTestBitmask()) != 0;
    if (!reported) return true;
    auto* contact = new PhysicsContact(shapeA, shapeB);
    _contacts.pushBack(contact);
    contact->release();  // the world holds it until the shapes separate
    cpArbiterSetUserData(arbiter, contact);
    contact->prepare(PhysicsContact::EventCode::BEGIN, arbiter);
    dispatch(contact);
    return contact->getResult();
}

bool PhysicsWorld::contactPreSolve(cpArbiter* arbiter) {
    auto* contact = static_cast<PhysicsContact*>(cpArbiterGetUserData(arbiter));
    if (!contact || _destroying) return true;
    contact->prepare(PhysicsContact::EventCode::PRESOLVE, arbiter);
    dispatch(contact);
    return contact->getResult();
}

void PhysicsWorld::contactPostSolve(cpArbiter* arbiter) {
    auto* contact = static_cast<PhysicsContact*>(cpArbiterGetUserData(arbiter));
    if (!contact || _destroying) return;
    contact->prepare(PhysicsContact::EventCode::POSTSOLVE, arbiter);
    dispatch(contact);
}

void PhysicsWorld::contactSeparate(cpArbiter* arbiter) {
    auto* contact = static_cast<PhysicsContact*>(cpArbiterGetUserData(arbiter));
    if (!contact) return;
    cpArbiterSetUserData(arbiter, nullptr);
    if (!_destroying) {
        contact->prepare(PhysicsContact::EventCode::SEPARATE, arbiter);
        dispatch(contact);
    }
    _contacts.eraseObject(contact);
}

// ---- queries

void PhysicsWorld::queryPoint(const PhysicsQueryPointFunc& func, const Vec2& point, void* data) {
    if (!func || !physics::isFinite(point)) return;
    Lock lock(this);
    std::vector<PhysicsShape*> found;
    cpSpacePointQuery(
        _space, toCp(point), 0.0, CP_SHAPE_FILTER_ALL,
        [](cpShape* shape, cpVect, cpFloat, cpVect, void* out) {
            addUnique(static_cast<std::vector<PhysicsShape*>*>(out), shapeOf(shape));
        },
        &found);
    // Shapes taken out by a handler stay in the space (and alive) until the lock ends.
    for (PhysicsShape* shape : found)
        if (!func(*this, *shape, data)) break;
}

void PhysicsWorld::queryRect(const PhysicsQueryRectFunc& func, const Rect& rect, void* data) {
    if (!func || !physics::isFinite(rect.origin) || !physics::isFinite(rect.size)) return;
    Lock lock(this);
    const double x1 = rect.origin.x, x2 = static_cast<double>(rect.origin.x) + rect.size.width;
    const double y1 = rect.origin.y, y2 = static_cast<double>(rect.origin.y) + rect.size.height;
    const cpBB box = cpBBNew(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
    std::vector<PhysicsShape*> found;
    cpSpaceBBQuery(
        _space, box, CP_SHAPE_FILTER_ALL,
        [](cpShape* shape, void* out) {
            addUnique(static_cast<std::vector<PhysicsShape*>*>(out), shapeOf(shape));
        },
        &found);
    for (PhysicsShape* shape : found)
        if (!func(*this, *shape, data)) break;
}

void PhysicsWorld::rayCast(const PhysicsRayCastFunc& func, const Vec2& start, const Vec2& end, void* data) {
    if (!func || !physics::isFinite(start) || !physics::isFinite(end) || start == end) return;
    Lock lock(this);
    struct Hit {
        PhysicsShape* shape;
        cpVect point;
        cpVect normal;
        cpFloat alpha;
    };
    std::vector<Hit> hits;
    cpSpaceSegmentQuery(
        _space, toCp(start), toCp(end), 0.0, CP_SHAPE_FILTER_ALL,
        [](cpShape* shape, cpVect point, cpVect normal, cpFloat alpha, void* out) {
            auto* list = static_cast<std::vector<Hit>*>(out);
            PhysicsShape* owner = shapeOf(shape);
            if (!owner) return;
            // A shape made of several segments is reported once, where the ray first meets it.
            for (Hit& hit : *list) {
                if (hit.shape != owner) continue;
                if (alpha < hit.alpha) hit = Hit{owner, point, normal, alpha};
                return;
            }
            list->push_back(Hit{owner, point, normal, alpha});
        },
        &hits);
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.alpha < b.alpha; });
    for (const Hit& hit : hits) {
        PhysicsRayCastInfo info;
        info.shape = hit.shape;
        info.start = start;
        info.end = end;
        info.contact = fromCp(hit.point);
        info.normal = fromCp(hit.normal);
        info.fraction = static_cast<float>(hit.alpha);
        info.data = data;
        if (!func(*this, info, data)) break;
    }
}

}  // namespace cocos2d
