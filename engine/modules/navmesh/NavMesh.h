// NavMesh: a navigation mesh built by Recast from a model's triangles in tiles, with a Detour tile cache that
// carves the obstacles out of it and a Detour crowd that moves the agents on it. It steps once a frame while
// it is the running scene's navigation mesh.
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
class NavMeshObstacle;

class NavMesh : public Ref {
public:
    // Agents wider than this do not fit the crowd's neighbourhood queries and are refused.
    static constexpr float kMaxAgentRadius = 4.0f;
    static constexpr int kMaxAgents = 128;
    static constexpr int kMaxObstacles = 128;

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

    // Obstacles likewise. The mesh is carved round each (agents keep as far from it as from walls) before
    // the agents next move; paths that crossed its place are planned again.
    void addNavMeshObstacle(NavMeshObstacle* obstacle);
    void removeNavMeshObstacle(NavMeshObstacle* obstacle);
    size_t getObstacleCount() const { return _obstacles.size(); }
    // Carves the obstacle again where its node now stands, at its present size.
    void moveNavMeshObstacle(NavMeshObstacle* obstacle);

    // Moves obstacles whose nodes moved and rebuilds the mesh round them, moves the agents dt seconds on (at
    // most a quarter second), then lets each report its progress.
    void step(float dt);
    // The scheduler's per-frame call: steps only while this is the running scene's navigation mesh.
    void update(float dt);

    dtCrowd* getCrowd() const;
    dtNavMeshQuery* getNavMeshQuery() const;

protected:
    NavMesh() = default;
    bool build(const std::vector<Vec3>& triangles);
    // Asks the tile cache to carve the obstacle standing at `at` (its node's world position); false when it
    // has no room.
    bool placeObstacle(NavMeshObstacle* obstacle, const Vec3& at, unsigned int* ref);
    void clearObstacle(unsigned int ref);
    // Rebuilds every tile the obstacle requests touch.
    void updateTiles();

    struct Detour;
    std::unique_ptr<Detour> _detour;
    std::vector<NavMeshAgent*> _agents;        // each agent retains the mesh while it is in here
    std::vector<NavMeshObstacle*> _obstacles;  // as do the obstacles
};

}  // namespace cocos2d
