// A tile map far larger than the view (one 16384 × 1024 layer, 64 MiB of tile ids): loading it beside zlib
// inflating its layer (the floor of any load), and frames of it in view, panning and seen whole from far away
// beside a frame of an empty scene.
#include "ScratchFolder.h"
#include "LargeTileMap.h"
#include "WholeFiles.h"

#include "2d/Scene.h"
#include "2d/TMXLayer.h"
#include "2d/TMXTiledMap.h"
#include "base/Director.h"
#include "platform/FileUtils.h"
#include "platform/GLViewImpl.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

using namespace largemap;

// A 128 × 128 window, a running scene, and the map's files (a two-tile set and the map) in a folder of
// their own, removed at exit.
struct Host {
    Host() {
        if (scratch.path().empty()) {
            std::fprintf(stderr, "no temporary folder\n");
            std::exit(1);
        }
        const std::string& folder = scratch.path();
        writeFile(folder + "two.png", tileSetPng());
        const std::vector<uint32_t> gids = layerGids();
        layerBytes = tmxtest::littleEndian(gids);
        packedLayer = tmxtest::compress(layerBytes, false);
        writeFile(folder + "big.tmx", mapText(gids));
        FileUtils::getInstance()->addSearchPath(folder, true);

        view = GLViewImpl::createWithRect("bench", Rect(0, 0, 128, 128), 1.0f);
        if (!view) {
            std::fprintf(stderr, "no GL window\n");
            std::exit(1);
        }
        Director* director = Director::getInstance();
        director->setOpenGLView(view);
        view->setDesignResolutionSize(128, 128, ResolutionPolicy::EXACT_FIT);
        director->runWithScene(Scene::create());
        director->stepFrame(1.0f / 60.0f);
    }
    const ScratchFolder scratch{"halvora-tilemap-bench", ScratchFolder::Under::TemporaryFolder};
    std::string layerBytes, packedLayer;
    GLViewImpl* view = nullptr;
};

Host& host() {
    static Host h;
    return h;
}

Scene* scene() {
    return Director::getInstance()->getRunningScene();
}

void frame() {
    Director::getInstance()->stepFrame(1.0f / 60.0f);
}

// The floor of a load: the layer's tile ids inflated from the map's zlib stream.
void BM_InflateTheLayer(benchmark::State& state) {
    const Host& h = host();
    std::vector<Bytef> out(h.layerBytes.size());
    for (auto _ : state) {
        uLongf length = static_cast<uLongf>(out.size());
        uncompress(out.data(), &length, reinterpret_cast<const Bytef*>(h.packedLayer.data()),
                   static_cast<uLong>(h.packedLayer.size()));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * h.layerBytes.size()));
}
BENCHMARK(BM_InflateTheLayer)->Unit(benchmark::kMillisecond);

// The map loaded, put on the scene and drawn once, then taken off again.
void BM_LoadTheMapAndDrawAFrame(benchmark::State& state) {
    host();
    for (auto _ : state) {
        TMXTiledMap* map = TMXTiledMap::create("big.tmx");
        if (!map) {
            state.SkipWithError("the map did not load");
            return;
        }
        scene()->addChild(map);
        frame();
        map->removeFromParent();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * host().layerBytes.size()));
}
BENCHMARK(BM_LoadTheMapAndDrawAFrame)->Unit(benchmark::kMillisecond);

void BM_FrameOfAnEmptyScene(benchmark::State& state) {
    host();
    for (auto _ : state)
        frame();
}
BENCHMARK(BM_FrameOfAnEmptyScene)->Unit(benchmark::kMicrosecond);

// The map on the scene, made once; each frame benchmark sets the position and scale it needs.
TMXTiledMap* loadedMap() {
    static TMXTiledMap* map = [] {
        host();
        TMXTiledMap* m = TMXTiledMap::create("big.tmx");
        if (m) scene()->addChild(m);
        return m;
    }();
    return map;
}

// Frames of one place deep in the map: the chunks in view are drawn, none made again.
void BM_FrameOfTheMapInView(benchmark::State& state) {
    TMXTiledMap* map = loadedMap();
    if (!map) {
        state.SkipWithError("the map did not load");
        return;
    }
    map->setScale(1.0f);
    map->setPosition(Vec2(-(10000.0f * kTile + 3.0f), -(500.0f * kTile + 5.0f)));
    frame();
    for (auto _ : state)
        frame();
}
BENCHMARK(BM_FrameOfTheMapInView)->Unit(benchmark::kMicrosecond);

// Each frame a step of 1,000 pixels along the map: the chunks that come into view are made.
void BM_FrameOfAPan(benchmark::State& state) {
    TMXTiledMap* map = loadedMap();
    if (!map) {
        state.SkipWithError("the map did not load");
        return;
    }
    map->setScale(1.0f);
    float x = 0;
    for (auto _ : state) {
        x -= 1000.0f;
        if (x <= -kWidth * kTile) x = 0;
        map->setPosition(Vec2(x, -(300.0f * kTile)));
        frame();
    }
}
BENCHMARK(BM_FrameOfAPan)->Unit(benchmark::kMicrosecond);

// The whole map in view: the most chunks a layer draws at one time.
void BM_FrameOfTheWholeMapFromFarAway(benchmark::State& state) {
    TMXTiledMap* map = loadedMap();
    if (!map) {
        state.SkipWithError("the map did not load");
        return;
    }
    map->setPosition(Vec2(0, 0));
    map->setScale(0.005f);
    frame();
    for (auto _ : state)
        frame();
}
BENCHMARK(BM_FrameOfTheWholeMapFromFarAway)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
