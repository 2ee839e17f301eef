// NavMesh: the Recast build, the Detour crowd and the per-frame step.
#include "navmesh/NavMesh.h"

#include "navmesh/NavMeshAgent.h"

#include "2d/Scene.h"
#include "3d/ObjModel.h"
#include "base/Autoreleased.h"
#include "base/Director.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "platform/FileUtils.h"

#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>

namespace cocos2d {

namespace {

// The agent the mesh is carved for: walls are kept this far away, steps this high are climbed.
constexpr float kBuildAgentHeight = 2.0f;
constexpr float kBuildAgentRadius = 0.6f;
constexpr float kBuildAgentClimb = 0.9f;
constexpr float kMaxSlopeDegrees = 45.0f;
constexpr float kCellSize = 0.3f;
constexpr float kCellHeight = 0.2f;
// A model larger than this many cells a side is built with coarser cells instead of taking gigabytes.
constexpr int kMaxGridSide = 2048;
constexpr float kMaxStep = 0.25f;
constexpr int kMaxSearchNodes = 2048;

template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

}  // namespace

struct NavMesh::Detour {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    ~Detour() {
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
};

NavMesh* NavMesh::create(const std::string& navFilePath) {
    std::vector<Vec3> triangles;
    std::string error;
    const std::string full =
        navFilePath.empty() ? std::string() : FileUtils::getInstance()->fullPathForFilename(navFilePath);
    if (!detail::loadObjTriangles(full, &triangles, &error)) {
        log("NavMesh: cannot read the model \"%s\": %s", navFilePath.c_str(), error.c_str());
        return nullptr;
    }
    return createWithTriangles(triangles);
}

NavMesh* NavMesh::createWithTriangles(const std::vector<Vec3>& triangles) {
    return autoreleasedIfInit(new NavMesh(), &NavMesh::build, triangles);
}

bool NavMesh::build(const std::vector<Vec3>& triangles) {
    const int nverts = static_cast<int>(std::min<size_t>(triangles.size(), 3u * (1u << 24)));
    const int ntris = nverts / 3;
    if (ntris < 1) {
        log("NavMesh: the model has no triangles");
        return false;
    }
    std::vector<float> verts(static_cast<size_t>(ntris) * 9);
    std::vector<int> tris(static_cast<size_t>(ntris) * 3);
    for (int i = 0; i < ntris * 3; ++i) {
        const Vec3& p = triangles[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            log("NavMesh: a corner is not a finite number");
            return false;
        }
        verts[3 * i] = p.x;
        verts[3 * i + 1] = p.y;
        verts[3 * i + 2] = p.z;
        tris[i] = i;
    }

    rcConfig cfg{};
    rcCalcBounds(verts.data(), ntris * 3, cfg.bmin, cfg.bmax);
    const float extent = std::max(cfg.bmax[0] - cfg.bmin[0], cfg.bmax[2] - cfg.bmin[2]);
    if (!std::isfinite(extent) || !std::isfinite(cfg.bmax[1] - cfg.bmin[1])) {
        log("NavMesh: the model is too large");
        return false;
    }
    cfg.cs = std::max(kCellSize, extent / kMaxGridSide);
    // A cell of margin on each side: a model flat along x or z would otherwise give a grid without cells,
    // which Recast does not check for.
    cfg.bmin[0] -= cfg.cs;
    cfg.bmin[2] -= cfg.cs;
    cfg.bmax[0] += cfg.cs;
    cfg.bmax[2] += cfg.cs;
    cfg.ch = kCellHeight;
    cfg.walkableSlopeAngle = kMaxSlopeDegrees;
    cfg.walkableHeight = static_cast<int>(std::ceil(kBuildAgentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(kBuildAgentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(kBuildAgentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = 6.0f * cfg.cs;
    cfg.detailSampleMaxError = 1.0f * cfg.ch;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    Heightfield solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        log("NavMesh: cannot allocate the height field");
        return false;
    }
    std::vector<unsigned char> areas(ntris, 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), ntris * 3, tris.data(), ntris,
                            areas.data());
    if (!rcRasterizeTriangles(&ctx, verts.data(), ntris * 3, tris.data(), areas.data(), ntris, *solid,
                              cfg.walkableClimb)) {
        log("NavMesh: cannot rasterise the triangles");
        return false;
    }
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    CompactHeightfield chf(rcAllocCompactHeightfield());
    PolyMesh pmesh(rcAllocPolyMesh());
    PolyMeshDetail dmesh(rcAllocPolyMeshDetail());
    ContourSet cset(rcAllocContourSet());
    bool ok =
        chf && pmesh && dmesh && cset &&
        rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) &&
        rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) && rcBuildDistanceField(&ctx, *chf) &&
        rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea) &&
        rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset) &&
        rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh) &&
        rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh);
    if (!ok || pmesh->npolys == 0) {
        log("NavMesh: the model gives no walkable surface");
        return false;
    }
    for (int i = 0; i < pmesh->npolys; ++i) {
        if (pmesh->areas[i] == RC_WALKABLE_AREA) pmesh->areas[i] = 0;
        pmesh->flags[i] = 1;
    }

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    params.walkableHeight = kBuildAgentHeight;
    params.walkableRadius = kBuildAgentRadius;
    params.walkableClimb = kBuildAgentClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        log("NavMesh: cannot make the navigation data");
        return false;
    }

    _detour.reset(new Detour());
    _detour->mesh = dtAllocNavMesh();
    if (!_detour->mesh || dtStatusFailed(_detour->mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);  // the mesh did not take it
        log("NavMesh: cannot set up the navigation mesh");
        return false;
    }
    _detour->query = dtAllocNavMeshQuery();
    _detour->crowd = dtAllocCrowd();
    if (!_detour->query || !_detour->crowd ||
        dtStatusFailed(_detour->query->init(_detour->mesh, kMaxSearchNodes)) ||
        !_detour->crowd->init(kMaxAgents, kMaxAgentRadius, _detour->mesh)) {
        log("NavMesh: cannot set up the crowd");
        return false;
    }
    Director::getInstance()->getScheduler()->scheduleUpdate(this, Scheduler::PRIORITY_SYSTEM, false);
    return true;
}

NavMesh::~NavMesh() {
    Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

dtCrowd* NavMesh::getCrowd() const {
    return _detour ? _detour->crowd : nullptr;
}

dtNavMeshQuery* NavMesh::getNavMeshQuery() const {
    return _detour ? _detour->query : nullptr;
}

void NavMesh::addNavMeshAgent(NavMeshAgent* agent) {
    if (!agent || !_detour || agent->getNavMesh()) return;
    const NavMeshAgentParam& p = agent->getParam();
    dtCrowdAgentParams params{};
    params.radius = p.radius;
    params.height = p.height;
    params.maxAcceleration = p.maxAcceleration;
    params.maxSpeed = p.maxSpeed;
    params.collisionQueryRange = p.collisionQueryRange;
    params.pathOptimizationRange = p.pathOptimizationRange;
    params.separationWeight = p.separationWeight;
    params.updateFlags = p.updateFlags;
    params.obstacleAvoidanceType = p.obstacleAvoidanceType;
    params.queryFilterType = p.queryFilterType;
    Vec3 at = agent->getCurrentPosition();
    const float pos[3] = {at.x, at.y, at.z};
    int id = _detour->crowd->addAgent(pos, &params);
    if (id < 0) {
        log("NavMesh: no room for another agent");
        return;
    }
    _agents.push_back(agent);
    agent->attach(this, id);
}

void NavMesh::removeNavMeshAgent(NavMeshAgent* agent) {
    auto it = std::find(_agents.begin(), _agents.end(), agent);
    if (it == _agents.end()) return;
    _agents.erase(it);
    _detour->crowd->removeAgent(agent->getAgentId());
    agent->detach();  // may release the last reference to this mesh: nothing after it
}

void NavMesh::update(float dt) {
    Scene* running = Director::getInstance()->getRunningScene();
    if (running && running->getNavMesh() == this) step(dt);
}

void NavMesh::step(float dt) {
    if (!_detour || !std::isfinite(dt) || dt <= 0.0f) return;
    _detour->crowd->update(std::min(dt, kMaxStep), nullptr);
    // Progress callbacks may stop, move, remove or free agents, or drop the mesh: walk a retained copy and
    // skip agents that left meanwhile.
    retain();
    std::vector<NavMeshAgent*> agents = _agents;
    for (NavMeshAgent* agent : agents)
        agent->retain();
    for (NavMeshAgent* agent : agents)
        if (agent->getNavMesh() == this) agent->afterStep();
    for (NavMeshAgent* agent : agents)
        agent->release();
    release();
}

}  // namespace cocos2d
