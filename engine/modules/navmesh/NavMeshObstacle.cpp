// NavMeshObstacle: joining the scene's mesh, its size and its place.
#include "navmesh/NavMeshObstacle.h"

#include "navmesh/NavMesh.h"

#include "2d/Node.h"
#include "2d/Scene.h"
#include "base/Autoreleased.h"
#include "base/Log.h"

#include <cmath>

namespace cocos2d {

namespace {

// Zero, negatives, NaN and infinities all fail.
bool positiveFinite(float f) {
    return std::isfinite(f) && f > 0.0f;
}

}  // namespace

NavMeshObstacle* NavMeshObstacle::create(float radius, float height) {
    if (!positiveFinite(radius) || !positiveFinite(height)) {
        log("NavMeshObstacle: the radius and the height must be positive");
        return nullptr;
    }
    // The constructor is protected, so create is the only way in, and a new obstacle always starts
    // with a valid size.
    auto* obstacle = new NavMeshObstacle();
    obstacle->_radius = radius;
    obstacle->_height = height;
    obstacle->setName(getNavMeshObstacleComponentName());
    return autoreleased(obstacle);
}

const std::string& NavMeshObstacle::getNavMeshObstacleComponentName() {
    static const std::string name = "___NavMeshObstacleComponent___";
    return name;
}

NavMeshObstacle::~NavMeshObstacle() {
    // An attached obstacle holds its mesh, so the mesh is alive here.
    if (_navMesh) _navMesh->removeNavMeshObstacle(this);
}

void NavMeshObstacle::setRadius(float radius) {
    // An invalid size is dropped silently. A valid one differs from _placedRadius until the mesh
    // places the obstacle again, which makes isStale true.
    if (positiveFinite(radius)) _radius = radius;
}

void NavMeshObstacle::setHeight(float height) {
    // The same rule applies to the height, against _placedHeight.
    if (positiveFinite(height)) _height = height;
}

// When attached, the mesh is asked to move the obstacle now. When detached, a running node first
// tries to join the scene's mesh, where addNavMeshObstacle does the placing.
void NavMeshObstacle::syncToObstacle() {
    if (_navMesh) {
        _navMesh->moveNavMeshObstacle(this);
    } else if (_owner && _owner->isRunning()) {
        joinSceneMesh();
    }
}

Vec3 NavMeshObstacle::getNodeWorldPosition() const {
    return _owner ? _owner->getNodeToWorldTransform().getTranslation() : Vec3::ZERO;
}

// The mesh is retained before it is stored; detach releases it. The placement snapshot is taken at
// once, so isStale starts out false for the position handed in.
void NavMeshObstacle::attach(NavMesh* navMesh, unsigned int ref, const Vec3& placedAt) {
    navMesh->retain();
    _navMesh = navMesh;
    setPlaced(ref, placedAt);
}

// This records the size at the time of placement. isStale compares the live radius, height and
// node position against this snapshot.
void NavMeshObstacle::setPlaced(unsigned int ref, const Vec3& placedAt) {
    _ref = ref;
    _placedAt = placedAt;
    _placedRadius = _radius;
    _placedHeight = _height;
}

void NavMeshObstacle::detach() {
    NavMesh* mesh = _navMesh;
    _navMesh = nullptr;
    // A ref of 0 marks an obstacle that is not placed.
    _ref = 0;
    if (mesh) mesh->release();
}

bool NavMeshObstacle::isStale() const {
    // Exact comparisons: any change, however small, makes the obstacle stale.
    return _radius != _placedRadius || _height != _placedHeight || getNodeWorldPosition() != _placedAt;
}

void NavMeshObstacle::joinSceneMesh() {
    // This is a no-op when already attached or without a node. A scene mesh that is not a NavMesh
    // leaves the obstacle detached.
    if (_navMesh || !_owner) return;
    Scene* scene = _owner->getScene();
    if (auto* mesh = scene ? dynamic_cast<NavMesh*>(scene->getNavMesh()) : nullptr)
        mesh->addNavMeshObstacle(this);
}

void NavMeshObstacle::onEnter() {
    Component::onEnter();
    joinSceneMesh();
}

void NavMeshObstacle::onExit() {
    Component::onExit();
    if (_navMesh) _navMesh->removeNavMeshObstacle(this);
}

}  // namespace cocos2d
