// NavMesh: a navigation mesh built by Recast from a model's triangles, with a Detour crowd that moves the
// agents on it. It steps once a frame while it is the running scene's navigation mesh.
#pragma once

#include "base/Ref.h"
#include "math/Vec3.h"

#include <memory>
#include <string>
#include <vector>

class dtCrowd;
class dtNavMeshQuery;

namespace cocos2d {

class NavMeshAgent;

class NavMesh : public Ref {
public:
    // Agents wider than this do not fit the crowd's neighbourhood queries and are refused.
    static constexpr float kMaxAgentRadius = 4.0f;
    static constexpr int kMaxAgents = 128;

    // Built from the walkable triangles of an OBJ model (relative names through the file search list).
    // Null, with a log line, when the file cannot be read or gives no walkable surface.
    static NavMesh* create(const std::string& navFilePath);
    // The same from triangles in memory (three corners each, wound counter-clockwise seen from above).
    static NavMesh* createWithTriangles(const std::vector<Vec3>& triangles);

    ~NavMesh() override;

    // Agents join when their node enters a scene holding this mesh and leave when it exits.
    void addNavMeshAgent(NavMeshAgent* agent);
    void removeNavMeshAgent(NavMeshAgent* agent);
    size_t getAgentCount() const { return _agents.size(); }

    // Moves the agents dt seconds on (at most a quarter second), then lets each report its progress.
    void step(float dt);
    // The scheduler's per-frame call: steps only while this is the running scene's navigation mesh.
    void update(float dt);

    dtCrowd* getCrowd() const;
    dtNavMeshQuery* getNavMeshQuery() const;

protected:
    NavMesh() = default;
    bool build(const std::vector<Vec3>& triangles);

    struct Detour;
    std::unique_ptr<Detour> _detour;
    std::vector<NavMeshAgent*> _agents;  // each agent retains the mesh while it is in here
};

}  // namespace cocos2d
