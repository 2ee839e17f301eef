// NavMeshAgent: joining the scene's mesh, move requests and the per-frame report.
#include "navmesh/NavMeshAgent.h"

#include "navmesh/NavMesh.h"

#include "2d/Node.h"
#include "2d/Scene.h"
#include "base/Autoreleased.h"
#include "base/Log.h"

#include <recastnavigation/DetourCrowd.h>

#include <cmath>

namespace cocos2d {

namespace {

// Zero passes here, unlike the radius and height checks in create; NaN and both infinities fail
// std::isfinite.
bool finiteNotNegative(float f) {
    return std::isfinite(f) && f >= 0.0f;
}

}  // namespace

NavMeshAgent* NavMeshAgent::create(const NavMeshAgentParam& param) {
    // These five sizes may be zero: a maxSpeed of 0, for example, passes, while the same value for
    // the radius or height is refused.
    const float sizes[] = {param.maxAcceleration, param.maxSpeed, param.collisionQueryRange,
                           param.pathOptimizationRange, param.separationWeight};
    // Radius and height must be strictly positive, and the radius may not exceed
    // NavMesh::kMaxAgentRadius. Both indices must stay below the Detour crowd's table sizes.
    bool ok = std::isfinite(param.radius) && param.radius > 0.0f &&
              param.radius <= NavMesh::kMaxAgentRadius && std::isfinite(param.height) &&
              param.height > 0.0f && param.obstacleAvoidanceType < DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS &&
              param.queryFilterType < DT_CROWD_MAX_QUERY_FILTER_TYPE;
    // Once ok is false, the && skips the remaining checks.
    for (float f : sizes)
        ok = ok && finiteNotNegative(f);
    if (!ok) {
        log("NavMeshAgent: the parameters are out of range");
        return nullptr;
    }
    // The constructor is protected, so create is the only way to get an agent, and every agent it
    // returns has passed the checks above.
    auto* agent = new NavMeshAgent();
    agent->_param = param;
    // Every agent gets this same fixed name.
    agent->setName(getNavMeshAgentComponentName());
    return autoreleased(agent);
}

const std::string& NavMeshAgent::getNavMeshAgentComponentName() {
    // The function-local static is built once, on the first call, and the same reference is
    // returned after that.
    static const std::string name = "___NavMeshAgentComponent___";
    return name;
}

NavMeshAgent::~NavMeshAgent() {
    // An attached agent holds its mesh, so the mesh is alive here.
    if (_navMesh) _navMesh->removeNavMeshAgent(this);
}

// The mesh is retained before it is stored, so _navMesh stays valid until detach releases it.
// _agentId must be set before requestMove runs, because requestMove hands it to the crowd.
void NavMeshAgent::attach(NavMesh* navMesh, int agentId) {
    navMesh->retain();
    _navMesh = navMesh;
    _agentId = agentId;
    if (_requestPending) requestMove();
}

// The fields are cleared before the release, so the agent never points at a mesh it no longer
// holds.
void NavMeshAgent::detach() {
    NavMesh* mesh = _navMesh;
    _navMesh = nullptr;
    _agentId = -1;
    // A move in progress becomes a pending request that keeps the same _destination and
    // _moveCallback, so a later attach sends it again unchanged.
    if (_moving) {
        // Resumed when the agent joins a mesh again.
        _moving = false;
        _requestPending = true;
    }
    if (mesh) mesh->release();
}

void NavMeshAgent::move(const Vec3& destination, const MoveCallback& callback) {
    if (!std::isfinite(destination.x) || !std::isfinite(destination.y) || !std::isfinite(destination.z)) {
        log("NavMeshAgent: the destination is not finite");
        return;
    }
    // The destination and callback are stored even while the agent is detached, so attach can
    // replay them later through requestMove.
    _destination = destination;
    _moveCallback = callback;
    _requestPending = true;
    if (_navMesh) {
        requestMove();
        return;
    }
    // The scene may have got its mesh after the node entered it; joining makes the pending request.
    if (_owner && _owner->isRunning()) joinSceneMesh();
    if (!_navMesh)
        log("NavMeshAgent: the agent is on no navigation mesh; it moves once its node is in a scene with "
            "one");
}

// Precondition: _navMesh is non-null and _agentId is set. Callers meet it only from attach, after
// the fields are set, and from move, when _navMesh is present. Pending is cleared first, so a
// failed request is not retried on the next attach.
void NavMeshAgent::requestMove() {
    _requestPending = false;
    dtCrowd* crowd = _navMesh->getCrowd();
    const float center[3] = {_destination.x, _destination.y, _destination.z};
    dtPolyRef ref = 0;
    float target[3];
    // Detour snaps the destination to the nearest polygon within the crowd's query half extents,
    // using the agent's filter; target receives the nearest point on that polygon.
    dtStatus status = _navMesh->getNavMeshQuery()->findNearestPoly(
        center, crowd->getQueryHalfExtents(), crowd->getFilter(_param.queryFilterType), &ref, target);
    // There are three ways to fail: a failed status, no polygon within the extents (ref stays 0),
    // or the crowd refusing the target. In each case the callback is not called.
    if (dtStatusFailed(status) || ref == 0 || !crowd->requestMoveTarget(_agentId, ref, target)) {
        log("NavMeshAgent: the destination is not on the navigation mesh");
        _moving = false;
        return;
    }
    _moving = true;
}

// Clearing the pending flag also cancels a move queued while detached, so it will not start on a
// later attach.
void NavMeshAgent::stop() {
    _requestPending = false;
    if (!_moving) return;
    _moving = false;
    if (_navMesh) _navMesh->getCrowd()->resetMoveTarget(_agentId);
}

Vec3 NavMeshAgent::ownerWorldPosition() const {
    // The translation of the node-to-world transform is the node's position in the scene.
    return _owner ? _owner->getNodeToWorldTransform().getTranslation() : Vec3::ZERO;
}

Vec3 NavMeshAgent::getCurrentPosition() const {
    if (!_navMesh) return ownerWorldPosition();
    const dtCrowdAgent* agent = _navMesh->getCrowd()->getAgent(_agentId);
    // getAgent may yield null for an id the crowd does not know; the node's own position is used
    // then.
    return agent ? Vec3(agent->npos[0], agent->npos[1], agent->npos[2]) : ownerWorldPosition();
}

void NavMeshAgent::joinSceneMesh() {
    // This is a no-op when already attached or without a node. The dynamic_cast yields null when
    // the scene's mesh is not a NavMesh, and the agent then stays detached.
    if (_navMesh || !_owner) return;
    Scene* scene = _owner->getScene();
    if (auto* mesh = scene ? dynamic_cast<NavMesh*>(scene->getNavMesh()) : nullptr)
        mesh->addNavMeshAgent(this);
}

void NavMeshAgent::onEnter() {
    // The base class's onEnter runs before the join.
    Component::onEnter();
    joinSceneMesh();
}

void NavMeshAgent::onExit() {
    Component::onExit();
    // removeNavMeshAgent is the path by which the mesh detaches the agent and releases the retain
    // taken in attach.
    if (_navMesh) _navMesh->removeNavMeshAgent(this);
}

// Precondition: the agent is attached, because _navMesh is used without a check. Inactive crowd
// agents are skipped altogether.
void NavMeshAgent::afterStep() {
    const dtCrowdAgent* agent = _navMesh->getCrowd()->getAgent(_agentId);
    if (!agent || !agent->active) return;
    Vec3 at(agent->npos[0], agent->npos[1], agent->npos[2]);
    if (_owner) {
        Vec3 local = at;
        // setPosition3D takes coordinates relative to the parent, so the crowd's world position
        // goes through the parent's world-to-node transform. A node with no parent takes the world
        // position as it is.
        if (Node* parent = _owner->getParent()) parent->getWorldToNodeTransform().transformPoint(&local);
        _owner->setPosition3D(local);
    }
    // The node follows the crowd agent even when no move is requested; only the reporting needs
    // _moving.
    if (!_moving) return;
    // A failed path stops the agent without a final callback.
    if (agent->targetState == DT_CROWDAGENT_TARGET_FAILED) {
        log("NavMeshAgent: no path to the destination");
        stop();
        return;
    }
    // Once the path is known its end is the goal: the destination itself, or the nearest reachable point.
    const bool pathKnown = agent->targetState == DT_CROWDAGENT_TARGET_VALID;
    // While the path is still being computed, the requested targetPos stands in for the goal and
    // arrival cannot be declared.
    const float* goal = pathKnown ? agent->corridor.getTarget() : agent->targetPos;
    float remaining = at.distance(Vec3(goal[0], goal[1], goal[2]));
    // With radius 0.6, for example, the agent has arrived within 0.15 of the goal.
    const bool arrived = pathKnown && remaining <= _param.radius * 0.25f;
    // The callback may stop, move again or remove this agent: it runs last, from a copy.
    MoveCallback callback = _moveCallback;
    // stop runs before the callback, so the last report sees isMoving() false, and a move issued
    // inside the callback is not undone afterwards.
    if (arrived) stop();
    if (callback) callback(this, remaining);
}

}  // namespace cocos2d
