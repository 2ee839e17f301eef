// Physics3DWorld on Bullet's discrete dynamics world.
#include "physics3d/Physics3DWorld.h"

#include "physics3d/BulletConvert.h"
#include "physics3d/PhysicsChecks.h"
#include "physics3d/Physics3DObject.h"
#include "physics3d/Physics3DShape.h"

#include "2d/Scene.h"
#include "base/Autoreleased.h"
#include "base/Director.h"
#include "base/Log.h"
#include "base/Scheduler.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace cocos2d {

namespace {

constexpr float kFixedTimeStep = 1.0f / 60.0f;
// A long stall is not caught up: the simulation slows down instead of running hundreds of sub-steps.
constexpr float kMaxStep = 0.25f;
// With dt capped at 0.25 s and 1/60 s steps, at most 15 sub-steps are needed. This fits within 16,
// so within the cap no time is lost.
constexpr int kMaxSubSteps = 16;

// Callers may pass a null result and use only the returned bool. hitObj is whatever the hit
// object's user pointer holds.
void fillHit(const btVector3& position, const btVector3& normal, const btCollisionObject* object,
             Physics3DWorld::HitResult* result) {
    if (!result) return;
    result->hitPosition = physics3d::toVec3(position);
    result->hitNormal = physics3d::toVec3(normal);
    result->hitObj = static_cast<Physics3DObject*>(object->getUserPointer());
}

// The default description is used here, so gravity is (0, -9.8, 0) and debug draw is off.
void addWorldToScene(Scene* scene) {
    Physics3DWorldDes des;
    scene->setPhysics3DWorld(Physics3DWorld::create(&des));
}

}  // namespace

// Members are built in declaration order, each after what it refers to. The world is last, so it
// is destroyed first, before the dispatcher, broadphase, solver and configuration it uses.
struct Physics3DWorld::Bullet {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

Physics3DWorld* Physics3DWorld::create(Physics3DWorldDes* info) {
    if (!info || !physics3d::isFinite(info->gravity)) {
        log("Physics3DWorld: the gravity must be finite");
        return nullptr;
    }
    return autoreleasedIfInit(new Physics3DWorld(), &Physics3DWorld::init, *info);
}

void Physics3DWorld::enableForScenesWithPhysics() {
    Scene::addPhysicsWorldMaker(addWorldToScene);
}

bool Physics3DWorld::init(const Physics3DWorldDes& info) {
    _bullet.reset(new Bullet());
    _bullet->world.setGravity(physics3d::toBt(info.gravity));
    _debugDraw = info.isDebugDrawEnabled;
    // The scheduler never retains its targets; the destructor unschedules.
    Director::getInstance()->getScheduler()->scheduleUpdate(this, Scheduler::PRIORITY_SYSTEM, false);
    return true;
}

Physics3DWorld::~Physics3DWorld() {
    // Unscheduled first, so the scheduler cannot call update on a world being torn down.
    Director::getInstance()->getScheduler()->unscheduleUpdate(this);
    // Each queued change holds a reference taken when it was queued.
    for (auto& change : _pendingChanges)
        change.first->release();
    _pendingChanges.clear();
    std::vector<Physics3DObject*> objects;
    // _objects is emptied before any object is detached. Each object is removed from Bullet while
    // _bullet still exists, because members are destroyed after this body runs.
    objects.swap(_objects);
    for (Physics3DObject* object : objects) {
        _bullet->world.removeCollisionObject(object->getbtCollisionObject());
        object->setPhysicsWorld(nullptr);
        object->release();
    }
}

void Physics3DWorld::addPhysics3DObject(Physics3DObject* physicsObj) {
    if (!physicsObj) return;
    // A queued object is retained so it survives until reportCollisions applies the change and
    // drops that reference.
    if (_dispatching) {
        physicsObj->retain();
        _pendingChanges.emplace_back(physicsObj, true);
        return;
    }
    applyObjectChange(physicsObj, true);
}

void Physics3DWorld::removePhysics3DObject(Physics3DObject* physicsObj) {
    if (!physicsObj) return;
    if (_dispatching) {
        physicsObj->retain();
        _pendingChanges.emplace_back(physicsObj, false);
        return;
    }
    applyObjectChange(physicsObj, false);
}

void Physics3DWorld::removeAllPhysics3DObjects() {
    // Removals are queued behind pending additions and applied in order. An object added and then
    // removed during dispatch therefore ends up out of the world.
    if (_dispatching) {
        // Also what is still waiting to be added: after this call the world is to hold nothing.
        std::vector<Physics3DObject*> doomed = _objects;
        for (auto& change : _pendingChanges)
            if (change.second) doomed.push_back(change.first);
        for (Physics3DObject* object : doomed)
            removePhysics3DObject(object);
        return;
    }
    // Each pass removes the last object, which is always found, so the loop shrinks _objects by
    // one each time.
    while (!_objects.empty())
        applyObjectChange(_objects.back(), false);
}

void Physics3DWorld::applyObjectChange(Physics3DObject* object, bool add) {
    // The Bullet object is read first because the removal path needs it too.
    btCollisionObject* bt = object->getbtCollisionObject();
    if (add) {
        // Adding an object twice to the same world is a no-op.
        if (object->getPhysicsWorld() == this) return;
        if (object->getPhysicsWorld() || !bt) {
            log("Physics3DWorld: the object already belongs to another world");
            return;
        }
        // Rigid bodies go through addRigidBody so the world simulates them. Other objects only
        // collide.
        if (btRigidBody* body = btRigidBody::upcast(bt))
            _bullet->world.addRigidBody(body);
        else
            _bullet->world.addCollisionObject(bt);
        object->retain();
        _objects.push_back(object);
        object->setPhysicsWorld(this);
        return;
    }
    auto it = std::find(_objects.begin(), _objects.end(), object);
    // Removing an object that is not in this world does nothing.
    if (it == _objects.end()) return;
    _objects.erase(it);
    if (btRigidBody* body = btRigidBody::upcast(bt))
        _bullet->world.removeRigidBody(body);
    else
        _bullet->world.removeCollisionObject(bt);
    object->setPhysicsWorld(nullptr);
    object->release();
}

void Physics3DWorld::setGravity(const Vec3& gravity) {
    if (!physics3d::isFinite(gravity)) return;
    _bullet->world.setGravity(physics3d::toBt(gravity));
}

Vec3 Physics3DWorld::getGravity() const {
    return physics3d::toVec3(_bullet->world.getGravity());
}

void Physics3DWorld::update(float dt) {
    Scene* running = Director::getInstance()->getRunningScene();
    // A world whose scene is not running does not advance.
    if (running && running->getPhysics3DWorld() == this) stepSimulate(dt);
}

void Physics3DWorld::stepSimulate(float dt) {
    // A step asked for from inside a collision callback is ignored.
    if (!std::isfinite(dt) || dt <= 0.0f || _dispatching) return;
    retain();  // a callback may drop the last reference to the world
    // For example, dt 0.5 is cut to 0.25, which Bullet runs as 15 fixed sixtieth steps. Any
    // leftover time is carried to later frames.
    _bullet->world.stepSimulation(std::min(dt, kMaxStep), kMaxSubSteps, kFixedTimeStep);
    reportCollisions();
    release();
}

void Physics3DWorld::reportCollisions() {
    std::vector<Physics3DCollisionInfo> reports;
    btCollisionDispatcher& dispatcher = _bullet->dispatcher;
    // Reports are gathered before any callback runs, since callbacks can change the objects and
    // the dispatcher's manifolds. A pair is skipped unless at least one side wants callbacks.
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        auto* a = static_cast<Physics3DObject*>(manifold->getBody0()->getUserPointer());
        auto* b = static_cast<Physics3DObject*>(manifold->getBody1()->getUserPointer());
        if (!a || !b || (!a->needCollisionCallback() && !b->needCollisionCallback())) continue;
        Physics3DCollisionInfo info;
        info.objA = a;
        info.objB = b;
        for (int k = 0; k < manifold->getNumContacts(); ++k) {
            const btManifoldPoint& p = manifold->getContactPoint(k);
            info.collisionPointList.push_back(
                {physics3d::toVec3(p.m_localPointA), physics3d::toVec3(p.m_positionWorldOnA),
                 physics3d::toVec3(p.m_localPointB), physics3d::toVec3(p.m_positionWorldOnB),
                 physics3d::toVec3(p.m_normalWorldOnB)});
        }
        reports.push_back(std::move(info));
    }
    if (reports.empty()) return;
    // Callbacks may remove objects, drop references or replace callbacks: the reports hold their objects,
    // world changes wait, and each callback runs from a copy.
    for (auto& info : reports) {
        info.objA->retain();
        info.objB->retain();
    }
    _dispatching = true;
    for (const auto& info : reports) {
        // Each report goes to both objects, A first, and each object's callback sees the same
        // info.
        for (Physics3DObject* object : {info.objA, info.objB}) {
            Physics3DObject::CollisionCallbackFunc callback = object->getCollisionCallback();
            if (callback) callback(info);
        }
    }
    _dispatching = false;
    std::vector<std::pair<Physics3DObject*, bool>> changes;
    // The queue is taken into a local list, so it is empty again when these changes are applied
    // outside dispatch.
    changes.swap(_pendingChanges);
    for (auto& change : changes) {
        applyObjectChange(change.first, change.second);
        change.first->release();
    }
    for (auto& info : reports) {
        info.objA->release();
        info.objB->release();
    }
}

bool Physics3DWorld::rayCast(const Vec3& startPos, const Vec3& endPos, HitResult* result) {
    if (!physics3d::isFinite(startPos) || !physics3d::isFinite(endPos)) return false;
    btVector3 from = physics3d::toBt(startPos), to = physics3d::toBt(endPos);
    // The closest-hit callback keeps only the nearest object along the segment.
    btCollisionWorld::ClosestRayResultCallback hit(from, to);
    _bullet->world.rayTest(from, to, hit);
    if (!hit.hasHit()) return false;
    fillHit(hit.m_hitPointWorld, hit.m_hitNormalWorld, hit.m_collisionObject, result);
    return true;
}

bool Physics3DWorld::sweepShape(Physics3DShape* shape, const Mat4& startTransform, const Mat4& endTransform,
                                HitResult* result) {
    btCollisionShape* bt = shape ? shape->getbtShape() : nullptr;
    if (!bt || !bt->isConvex()) {
        log("Physics3DWorld: only a box or a sphere can be swept");
        return false;
    }
    btTransform from, to;
    if (!physics3d::toBtTransform(startTransform, &from) || !physics3d::toBtTransform(endTransform, &to))
        return false;
    btCollisionWorld::ClosestConvexResultCallback hit(from.getOrigin(), to.getOrigin());
    // The cast to btConvexShape relies on the isConvex check above. The hit callback is given the
    // two origins only, while the sweep itself uses the full placements.
    _bullet->world.convexSweepTest(static_cast<btConvexShape*>(bt), from, to, hit);
    if (!hit.hasHit()) return false;
    fillHit(hit.m_hitPointWorld, hit.m_hitNormalWorld, hit.m_hitCollisionObject, result);
    return true;
}

}  // namespace cocos2d
