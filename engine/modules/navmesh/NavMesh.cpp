// NavMesh: the Recast build in tile-cache layers, the obstacles, the Detour crowd and the per-frame step.
#include "navmesh/NavMesh.h"

#include "navmesh/NavMeshAgent.h"
#include "navmesh/NavMeshObstacle.h"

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
#include <recastnavigation/DetourTileCache.h>
#include <recastnavigation/DetourTileCacheBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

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
// Upper bound of the dt one crowd update receives, so a long frame does not move agents far in a
// single step.
constexpr float kMaxStep = 0.25f;
// Node pool size passed to the navigation mesh query's init.
constexpr int kMaxSearchNodes = 2048;
// Cells a side of a tile, and the floors one tile may stack (more are left out, with a log line).
constexpr int kTileSize = 48;
// Also multiplies the tile count given to the cache as its tile limit.
constexpr int kLayersPerTile = 4;

// Adapts a Recast free function to a unique_ptr deleter, so the heightfields in addTileLayers are
// freed on every early return.
template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using LayerSet =
    std::unique_ptr<rcHeightfieldLayerSet, Freer<rcHeightfieldLayerSet, rcFreeHeightfieldLayerSet>>;

// The layers are kept as they are: they are small, and nothing leaves the process.
struct CopyCompressor : dtTileCacheCompressor {
    // No compression is done, so the output never exceeds the input.
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override {
        // Refuses the copy rather than overrun the destination buffer.
        if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(compressed, buffer, bufferSize);
        *compressedSize = bufferSize;
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override {
        if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(buffer, compressed, compressedSize);
        *bufferSize = compressedSize;
        return DT_SUCCESS;
    }
};

// Every walkable polygon of a rebuilt tile gets area 0 and flag 1, which the crowd's filters let through.
struct WalkableFlags : dtTileCacheMeshProcess {
    // Flags are set on every polygon, not only the walkable ones; other area values pass through
    // unchanged.
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                 unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i) {
            if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA) polyAreas[i] = 0;
            polyFlags[i] = 1;
        }
    }
};

// Smallest bit count whose power of two reaches v, capped at 31: 12 gives 4 (16), 16 gives 4, and
// both 1 and 0 give 0.
int nextPow2Bits(unsigned int v) {
    int bits = 0;
    while ((1u << bits) < v && bits < 31)
        ++bits;
    return bits;
}

// What one build keeps while it rasterises the tiles.
struct TileBuild {
    rcConfig cfg;
    // These point into build()'s vectors, so a TileBuild is only valid during that build.
    const std::vector<float>* verts;
    const std::vector<int>* tris;
};

// Rasterises the triangles that reach the tile (with its border) and adds its layers to the cache; false when
// Recast or the cache fails.
bool addTileLayers(rcContext& ctx, const TileBuild& build, int tx, int ty, dtTileCacheCompressor& compressor,
                   dtTileCache& cache) {
    // Only the x and z bounds move; y keeps the whole model's range. Example with cs 0.3 and
    // borderSize 5: a tile is 14.4 units and the border 1.5, so tile 0 spans bmin-1.5 to bmin+15.9
    // along x, the 58 cells of cfg.width.
    rcConfig tcfg = build.cfg;
    const float tileWorld = tcfg.tileSize * tcfg.cs;
    const float border = tcfg.borderSize * tcfg.cs;
    tcfg.bmin[0] = build.cfg.bmin[0] + tx * tileWorld - border;
    tcfg.bmin[2] = build.cfg.bmin[2] + ty * tileWorld - border;
    tcfg.bmax[0] = build.cfg.bmin[0] + (tx + 1) * tileWorld + border;
    tcfg.bmax[2] = build.cfg.bmin[2] + (ty + 1) * tileWorld + border;

    const std::vector<float>& verts = *build.verts;
    const std::vector<int>& allTris = *build.tris;
    std::vector<int> tris;
    // Keeps each triangle whose x-z bounding box overlaps the bordered tile; an incomplete triple
    // at the end is ignored.
    for (size_t t = 0; t + 2 < allTris.size(); t += 3) {
        float lo[2] = {INFINITY, INFINITY}, hi[2] = {-INFINITY, -INFINITY};
        for (int k = 0; k < 3; ++k) {
            // Indices refer to the whole vertex array, which is why nverts below is the full count
            // rather than the tile's.
            const float* v = &verts[3 * allTris[t + k]];
            lo[0] = std::min(lo[0], v[0]), hi[0] = std::max(hi[0], v[0]);
            lo[1] = std::min(lo[1], v[2]), hi[1] = std::max(hi[1], v[2]);
        }
        if (hi[0] < tcfg.bmin[0] || lo[0] > tcfg.bmax[0] || hi[1] < tcfg.bmin[2] || lo[1] > tcfg.bmax[2])
            continue;
        tris.insert(tris.end(), allTris.begin() + t, allTris.begin() + t + 3);
    }
    const int ntris = static_cast<int>(tris.size() / 3);
    // A tile that no triangle reaches adds no layers and still counts as success.
    if (ntris == 0) return true;
    const int nverts = static_cast<int>(verts.size() / 3);

    Heightfield solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, tcfg.width, tcfg.height, tcfg.bmin, tcfg.bmax, tcfg.cs, tcfg.ch))
        return false;
    // Areas start unwalkable; the marking call makes walkable only the triangles no steeper than
    // walkableSlopeAngle.
    std::vector<unsigned char> areas(ntris, 0);
    rcMarkWalkableTriangles(&ctx, tcfg.walkableSlopeAngle, verts.data(), nverts, tris.data(), ntris,
                            areas.data());
    if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), areas.data(), ntris, *solid,
                              tcfg.walkableClimb))
        return false;
    // Low obstacles an agent can step over become walkable. After that, ledges and spans without
    // headroom for the agent are removed.
    rcFilterLowHangingWalkableObstacles(&ctx, tcfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, tcfg.walkableHeight, tcfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, tcfg.walkableHeight, *solid);

    CompactHeightfield chf(rcAllocCompactHeightfield());
    LayerSet layers(rcAllocHeightfieldLayerSet());
    // Erosion keeps walkable cells walkableRadius cells away from walls; the layer build splits
    // the tile into its separate floors.
    if (!chf || !layers ||
        !rcBuildCompactHeightfield(&ctx, tcfg.walkableHeight, tcfg.walkableClimb, *solid, *chf) ||
        !rcErodeWalkableArea(&ctx, tcfg.walkableRadius, *chf) ||
        !rcBuildHeightfieldLayers(&ctx, *chf, tcfg.borderSize, tcfg.walkableHeight, *layers))
        return false;
    if (layers->nlayers > kLayersPerTile)
        log("NavMesh: a tile has %d floors above each other; the highest %d are left out", layers->nlayers,
            layers->nlayers - kLayersPerTile);
    for (int i = 0; i < std::min(layers->nlayers, kLayersPerTile); ++i) {
        const rcHeightfieldLayer& layer = layers->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        header.ty = ty;
        header.tlayer = i;
        rcVcopy(header.bmin, layer.bmin);
        rcVcopy(header.bmax, layer.bmax);
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        unsigned char* data = nullptr;
        int size = 0;
        // dtBuildTileCacheLayer allocates `data`; with DT_COMPRESSEDTILE_FREE_DATA, the cache owns
        // it once addTile succeeds.
        if (dtStatusFailed(dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons,
                                                 &data, &size)))
            return false;
        if (dtStatusFailed(cache.addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            dtFree(data);  // the cache did not take it
            return false;
        }
    }
    return true;
}

}  // namespace

// Owns every Detour object. The cache keeps pointers to alloc, compressor and flags from its init,
// and they live alongside it here.
struct NavMesh::Detour {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    dtTileCache* cache = nullptr;
    dtTileCacheAlloc alloc;
    CopyCompressor compressor;
    WalkableFlags flags;
    int tileCount = 0;
    // Crowd and query are freed before the mesh they were initialised with, and the cache before
    // the mesh.
    ~Detour() {
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        dtFreeTileCache(cache);
        dtFreeNavMesh(mesh);
    }
};

NavMesh* NavMesh::create(const std::string& navFilePath) {
    std::vector<Vec3> triangles;
    std::string error;
    // An empty name skips the lookup, so the loader gets an empty path and reports the error
    // itself.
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
    // Caps the corner count at 3·2^24, which keeps ntris·9 within int range. Trailing corners that
    // make no full triangle are dropped: 7 corners give 2 triangles.
    const int nverts = static_cast<int>(std::min<size_t>(triangles.size(), 3u * (1u << 24)));
    const int ntris = nverts / 3;
    if (ntris < 1) {
        log("NavMesh: the model has no triangles");
        return false;
    }
    std::vector<float> verts(static_cast<size_t>(ntris) * 9);
    std::vector<int> tris(static_cast<size_t>(ntris) * 3);
    // Each corner is its own vertex, so triangle i uses vertices 3i, 3i+1 and 3i+2, and none are
    // shared.
    for (int i = 0; i < ntris * 3; ++i) {
        const Vec3& p = triangles[i];
        // Checked before the bounds are computed, since a NaN or an infinity would spoil them.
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
    // A finite model can still overflow here: x from -3e38 to 3e38 gives an infinite difference.
    if (!std::isfinite(extent) || !std::isfinite(cfg.bmax[1] - cfg.bmin[1])) {
        log("NavMesh: the model is too large");
        return false;
    }
    // Example: an extent of 300 gives 300/2048 ≈ 0.15, so cells stay 0.3 and the grid is about
    // 1000 wide. An extent of 1000 gives cells of about 0.49, so the grid is about 2048 wide.
    cfg.cs = std::max(kCellSize, extent / kMaxGridSide);
    // A cell of margin on each side: a model flat along x or z would otherwise give a grid without cells,
    // which Recast does not check for.
    cfg.bmin[0] -= cfg.cs;
    cfg.bmin[2] -= cfg.cs;
    cfg.bmax[0] += cfg.cs;
    cfg.bmax[2] += cfg.cs;
    cfg.ch = kCellHeight;
    cfg.walkableSlopeAngle = kMaxSlopeDegrees;
    // With 0.2-high and 0.3-wide cells, this gives a height of 10 cells, a climb of floor(4.5) = 4
    // cells and a radius of 2 cells. Coarser cells shrink the radius in cells.
    cfg.walkableHeight = static_cast<int>(std::ceil(kBuildAgentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(kBuildAgentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(kBuildAgentRadius / cfg.cs));
    cfg.maxSimplificationError = 1.3f;
    cfg.tileSize = kTileSize;
    // The border is the erosion radius plus 3 cells. With 0.3 cells that is 5, so each tile's
    // heightfield is 48 + 2·5 = 58 cells a side.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    int gridWidth = 0, gridHeight = 0;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &gridWidth, &gridHeight);
    // Rounded up: a 1000-cell grid gives 21 tiles along that axis.
    const int tilesX = (gridWidth + kTileSize - 1) / kTileSize;
    const int tilesZ = (gridHeight + kTileSize - 1) / kTileSize;

    _detour.reset(new Detour());
    Detour& d = *_detour;
    // Room for every floor of every tile; this is also the bound on rebuild calls in updateTiles.
    d.tileCount = tilesX * tilesZ * kLayersPerTile;
    dtTileCacheParams cacheParams{};
    rcVcopy(cacheParams.orig, cfg.bmin);
    cacheParams.cs = cfg.cs;
    cacheParams.ch = cfg.ch;
    cacheParams.width = kTileSize;
    cacheParams.height = kTileSize;
    // The cache takes the agent sizes in world units, not in cells.
    cacheParams.walkableHeight = kBuildAgentHeight;
    cacheParams.walkableRadius = kBuildAgentRadius;
    cacheParams.walkableClimb = kBuildAgentClimb;
    cacheParams.maxSimplificationError = cfg.maxSimplificationError;
    cacheParams.maxTiles = d.tileCount;
    cacheParams.maxObstacles = kMaxObstacles;
    d.cache = dtAllocTileCache();
    if (!d.cache || dtStatusFailed(d.cache->init(&cacheParams, &d.alloc, &d.compressor, &d.flags))) {
        log("NavMesh: cannot set up the tile cache");
        return false;
    }
    // Polygon references share 22 bits between the tile and the polygon within it.
    const int tileBits = std::min(nextPow2Bits(static_cast<unsigned int>(d.tileCount)), 14);
    dtNavMeshParams meshParams{};
    rcVcopy(meshParams.orig, cfg.bmin);
    meshParams.tileWidth = kTileSize * cfg.cs;
    meshParams.tileHeight = kTileSize * cfg.cs;
    meshParams.maxTiles = 1 << tileBits;
    meshParams.maxPolys = 1 << (22 - tileBits);
    d.mesh = dtAllocNavMesh();
    if (!d.mesh || dtStatusFailed(d.mesh->init(&meshParams))) {
        log("NavMesh: cannot set up the navigation mesh");
        return false;
    }

    // Logging and timers are off.
    rcContext ctx(false);
    const TileBuild tileBuild{cfg, &verts, &tris};
    for (int tz = 0; tz < tilesZ; ++tz) {
        for (int tx = 0; tx < tilesX; ++tx) {
            if (!addTileLayers(ctx, tileBuild, tx, tz, d.compressor, *d.cache)) {
                log("NavMesh: cannot rasterise the triangles");
                return false;
            }
            // Turns the layers just added for this tile column into mesh tiles; its status is not
            // checked.
            d.cache->buildNavMeshTilesAt(tx, tz, d.mesh);
        }
    }
    bool walkable = false;
    // The scan stops as soon as any tile has a polygon.
    for (int i = 0; i < d.mesh->getMaxTiles() && !walkable; ++i) {
        const dtMeshTile* tile = static_cast<const dtNavMesh*>(d.mesh)->getTile(i);
        walkable = tile && tile->header && tile->header->polyCount > 0;
    }
    if (!walkable) {
        log("NavMesh: the model gives no walkable surface");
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
    // Scheduled only once everything is set up; the destructor unschedules it.
    Director::getInstance()->getScheduler()->scheduleUpdate(this, Scheduler::PRIORITY_SYSTEM, false);
    return true;
}

NavMesh::~NavMesh() {
    Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

dtCrowd* NavMesh::getCrowd() const {
    // Null when build never got as far as creating the Detour objects.
    return _detour ? _detour->crowd : nullptr;
}

dtNavMeshQuery* NavMesh::getNavMeshQuery() const {
    return _detour ? _detour->query : nullptr;
}

void NavMesh::addNavMeshAgent(NavMeshAgent* agent) {
    // Refuses a null agent, a mesh whose build stopped before the Detour objects existed, and an
    // agent already on a mesh, this one included.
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
    // A negative id means the crowd has no free slot among its kMaxAgents.
    int id = _detour->crowd->addAgent(pos, &params);
    if (id < 0) {
        log("NavMesh: no room for another agent");
        return;
    }
    _agents.push_back(agent);
    // After attach, the agent holds the id that removeNavMeshAgent later takes out of the crowd.
    agent->attach(this, id);
}

void NavMesh::removeNavMeshAgent(NavMeshAgent* agent) {
    // An agent that is not listed is ignored, so removing it twice does nothing.
    auto it = std::find(_agents.begin(), _agents.end(), agent);
    if (it == _agents.end()) return;
    _agents.erase(it);
    _detour->crowd->removeAgent(agent->getAgentId());
    agent->detach();  // may release the last reference to this mesh: nothing after it
}

// ---- obstacles

bool NavMesh::placeObstacle(NavMeshObstacle* obstacle, const Vec3& at, unsigned int* ref) {
    // Non-finite positions are refused, and `ref` stays untouched on every failure.
    if (!std::isfinite(at.x) || !std::isfinite(at.y) || !std::isfinite(at.z)) return false;
    // The cylinder reaches down to the floor the node stands on (cells round their heights up) and is widened
    // by the radius the mesh keeps agents from walls with.
    const float foot[3] = {at.x, at.y - kBuildAgentClimb, at.z};
    // Example: a node at y 5 with radius 1 and height 2 gives a cylinder of radius 1.6 from y 4.1
    // up to 7.0, so its top stays 2 above the node.
    const float radius = obstacle->getRadius() + kBuildAgentRadius;
    const float height = obstacle->getHeight() + kBuildAgentClimb;
    dtObstacleRef placed = 0;
    // This only queues the request; the tiles are rebuilt in updateTiles.
    dtStatus status = _detour->cache->addObstacle(foot, radius, height, &placed);
    if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
        // Too many changes since the last step: apply them and ask again.
        updateTiles();
        status = _detour->cache->addObstacle(foot, radius, height, &placed);
    }
    if (dtStatusFailed(status)) return false;
    *ref = placed;
    return true;
}

void NavMesh::clearObstacle(unsigned int ref) {
    // The same retry as in placeObstacle, but the second result is not checked.
    if (dtStatusDetail(_detour->cache->removeObstacle(ref), DT_BUFFER_TOO_SMALL)) {
        updateTiles();
        _detour->cache->removeObstacle(ref);
    }
}

void NavMesh::updateTiles() {
    // Each call rebuilds at most one tile; a request touches at most every tile once.
    bool upToDate = false;
    // The bound of tileCount + 2 calls ends the loop even if the cache never reports that it is up
    // to date.
    for (int i = 0; i <= _detour->tileCount + 1 && !upToDate; ++i)
        if (dtStatusFailed(_detour->cache->update(0.0f, _detour->mesh, &upToDate))) break;
}

void NavMesh::addNavMeshObstacle(NavMeshObstacle* obstacle) {
    // The same guards as addNavMeshAgent: null, no Detour objects, or already on a mesh.
    if (!obstacle || !_detour || obstacle->getNavMesh()) return;
    const Vec3 at = obstacle->getNodeWorldPosition();
    unsigned int ref = 0;
    if (!placeObstacle(obstacle, at, &ref)) {
        log("NavMesh: no room for another obstacle");
        return;
    }
    _obstacles.push_back(obstacle);
    obstacle->attach(this, ref, at);
}

void NavMesh::removeNavMeshObstacle(NavMeshObstacle* obstacle) {
    auto it = std::find(_obstacles.begin(), _obstacles.end(), obstacle);
    if (it == _obstacles.end()) return;
    _obstacles.erase(it);
    // Uses the ref stored at attach or at the last move.
    clearObstacle(obstacle->getObstacleRef());
    obstacle->detach();  // may release the last reference to this mesh: nothing after it
}

void NavMesh::moveNavMeshObstacle(NavMeshObstacle* obstacle) {
    if (!obstacle || obstacle->getNavMesh() != this) return;
    // The old carving goes first, so a failed placement leaves the obstacle uncarved, and it is
    // then removed from the mesh.
    clearObstacle(obstacle->getObstacleRef());
    const Vec3 at = obstacle->getNodeWorldPosition();
    unsigned int ref = 0;
    if (placeObstacle(obstacle, at, &ref)) {
        obstacle->setPlaced(ref, at);
    } else {
        log("NavMesh: no room for the moved obstacle");
        removeNavMeshObstacle(obstacle);
    }
}

// ---- the frame

void NavMesh::update(float dt) {
    Scene* running = Director::getInstance()->getRunningScene();
    // A mesh that is not in the running scene keeps its state but does not advance.
    if (running && running->getNavMesh() == this) step(dt);
}

void NavMesh::step(float dt) {
    // A zero, negative or non-finite dt does nothing.
    if (!_detour || !std::isfinite(dt) || dt <= 0.0f) return;
    // Iterates over a copy because a failed move removes the obstacle from _obstacles.
    for (NavMeshObstacle* obstacle : std::vector<NavMeshObstacle*>(_obstacles))
        if (obstacle->isStale()) moveNavMeshObstacle(obstacle);
    // Carving is applied after the moves and before the crowd update, so agents never move on a
    // mesh that ignores them.
    updateTiles();
    // Example: a one-second hitch advances the crowd by 0.25 s only.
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
    // Balances the retain above; it may destroy this mesh, so nothing follows it.
    release();
}

}  // namespace cocos2d
