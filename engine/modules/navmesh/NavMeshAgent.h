// NavMeshAgent: a component that walks its node over the scene's navigation mesh towards a destination,
// reporting the remaining distance every frame while it moves.
#pragma once

#include "2d/Component.h"
#include "base/Types.h"
#include "math/Vec3.h"

#include <functional>
#include <string>

namespace cocos2d {

class NavMesh;

class NavMeshAgent : public Component {
public:
    // The agent and its remaining distance to the destination.
    typedef std::function<void(NavMeshAgent* agent, float remainingDistance)> MoveCallback;

    // Null, with a log line, when a parameter is not finite, a size is not positive, the radius exceeds
    // NavMesh::kMaxAgentRadius or an avoidance or filter index is beyond the crowd's tables.
    static NavMeshAgent* create(const NavMeshAgentParam& param);
    static const std::string& getNavMeshAgentComponentName();

    ~NavMeshAgent() override;

    // Heads for the mesh point nearest the destination; the callback (which may be empty) replaces an
    // earlier one and runs each frame while the agent moves, the last time on arrival with the remaining
    // distance. A destination that is not finite is ignored. An agent on no mesh yet joins its running
    // scene's mesh here, or starts when its node enters a scene with one.
    void move(const Vec3& destination, const MoveCallback& callback = nullptr);
    void stop();
    bool isMoving() const { return _moving; }

    const NavMeshAgentParam& getParam() const { return _param; }
    NavMesh* getNavMesh() const { return _navMesh; }
    // The crowd's position of the agent (the node's while it is on no mesh).
    Vec3 getCurrentPosition() const;

    void onEnter() override;
    void onExit() override;

    // Called by the mesh.
    void attach(NavMesh* navMesh, int agentId);
    void detach();
    int getAgentId() const { return _agentId; }
    // After the crowd moved: puts the node at the agent and reports progress.
    void afterStep();

protected:
    NavMeshAgent() = default;
    void requestMove();
    // Joins the navigation mesh of the scene the node is in, when it has one.
    void joinSceneMesh();
    Vec3 ownerWorldPosition() const;

    NavMeshAgentParam _param;
    NavMesh* _navMesh = nullptr;  // retained while attached
    int _agentId = -1;
    bool _moving = false;
    bool _requestPending = false;  // a move waits for the agent to join a mesh
    Vec3 _destination;
    MoveCallback _moveCallback;
};

}  // namespace cocos2d
