// A tile map far larger than the view (one 16384 × 1024 layer): it makes quads only for the part in view,
// once, however the view moves, and draws the tiles in view, and changes to them, on the right pixels. How
// long it takes is measured in bench/tilemap_bench.cpp.
#include "GLFixture.h"
#include "ScriptFolder.h"
#include "LargeTileMap.h"

#include "2d/TMXTiledMap.h"
#include "2d/TMXLimits.h"
#include "2d/experimental/TMXTiledMap.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace cocos2d;

using namespace largemap;

class LargeTileMapTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        files.write("two.png", tileSetPng());
        const std::string text = mapText(layerGids());
        ASSERT_LT(text.size(), 1u << 20) << "the map should be a small file";
        files.write("big.tmx", text);
    }

    // The tile under each window pixel that lies mid-tile, with the layer's bottom-left corner at `origin`,
    // shows the colour of the gid `gidAt` gives for it (0: nothing).
    void expectPatternInView(const Vec2& origin, const std::function<uint32_t(long, long)>& gidAt) {
        int checked = 0, wrong = 0;
        for (int py = 0; py < kSize; ++py)
            for (int px = 0; px < kSize; ++px) {
                const double x = px + 0.5 - origin.x, y = py + 0.5 - origin.y;
                if (x < 0 || y < 0) continue;
                const double inX = x - kTile * std::floor(x / kTile), inY = y - kTile * std::floor(y / kTile);
                if (inX < 2 || inX > 6 || inY < 2 || inY > 6) continue;
                const long column = static_cast<long>(x / kTile),
                           row = kHeight - 1 - static_cast<long>(y / kTile);
                if (column >= kWidth || row < 0) continue;
                const uint32_t gid = gidAt(column, row);
                const bool ok = gid == kRed     ? isColor(px, py, 255, 0, 0)
                                : gid == kGreen ? isColor(px, py, 0, 255, 0)
                                                : isColor(px, py, 0, 0, 0);
                ++checked;
                if (!ok && ++wrong <= 3)
                    ADD_FAILURE() << "pixel (" << px << ", " << py << ") shows tile (" << column << ", "
                                  << row << ") wrong";
            }
        EXPECT_GT(checked, 1000);
    }

    template <class Map>
    void loadsDrawsAndFollowsTheView() {
        // What a layer costs shows in the quads it makes: a quad per tile would be 16 Mi of them.
        Map* map = Map::create("big.tmx");
        ASSERT_NE(map, nullptr);
        scene->addChild(map);
        auto* layer = map->getLayer("ground");
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getTotalBuiltQuadCount(), 0u) << "loading makes no quads";
        frame();
        // Quads for the view's chunks and no more; the view (16 × 16 tiles) meets at most 2 × 2 of them.
        const size_t chunkQuads = tmxlimits::kChunkSide * tmxlimits::kChunkSide;
        EXPECT_LE(layer->getBuiltQuadCount(), 4 * chunkQuads);
        EXPECT_EQ(layer->getTotalBuiltQuadCount(), layer->getBuiltQuadCount()) << "nothing made twice";
        expectPatternInView(Vec2(0, 0), patternGid);

        // A view that stands still makes nothing again.
        const size_t standing = layer->getTotalBuiltQuadCount();
        for (int i = 0; i < 30; ++i)
            frame();
        EXPECT_EQ(layer->getTotalBuiltQuadCount(), standing) << "frames of a map in view";

        // Deep inside the map, off the tile grid by some pixels.
        const Vec2 deep(-(10000.0f * kTile + 3.0f), -(500.0f * kTile + 5.0f));
        map->setPosition(deep);
        frame();
        expectPatternInView(deep, patternGid);

        // A change shows at once in a chunk already made, which alone is made again: tile (10003, 520) sits
        // in the middle of the view, and its neighbour in the same chunk.
        const long column = 10003, row = kHeight - 1 - 504;
        const uint32_t was = patternGid(column, row);
        const uint32_t other = was == kRed ? kGreen : kRed;
        layer->setTileGID(other, Vec2(static_cast<float>(column), static_cast<float>(row)));
        layer->removeTileAt(Vec2(static_cast<float>(column + 1), static_cast<float>(row)));
        const size_t beforeChange = layer->getTotalBuiltQuadCount();
        frame();
        EXPECT_EQ(layer->getTotalBuiltQuadCount() - beforeChange, chunkQuads - 1) << "the changed chunk";
        expectPatternInView(deep, [&](long c, long r) {
            if (r == row && c == column) return other;
            if (r == row && c == column + 1) return 0u;
            return patternGid(c, r);
        });
        layer->setTileGID(was, Vec2(static_cast<float>(column), static_cast<float>(row)));
        layer->setTileGID(patternGid(column + 1, row),
                          Vec2(static_cast<float>(column + 1), static_cast<float>(row)));

        // A pan over the whole width in steps wider than a chunk: each frame makes the chunks in view and no
        // more, and the chunks kept stay those of the view and its neighbours.
        const size_t beforePan = layer->getTotalBuiltQuadCount();
        size_t most = 0, frames = 0;
        for (float x = 0; x > -kWidth * kTile; x -= 1000.0f) {
            map->setPosition(Vec2(x, -(300.0f * kTile)));
            frame();
            ++frames;
            most = std::max(most, layer->getBuiltQuadCount());
        }
        EXPECT_LE(most, 9 * chunkQuads);
        EXPECT_LE(layer->getTotalBuiltQuadCount() - beforePan, frames * 4 * chunkQuads)
            << "frames of the pan";

        // Seen from far away the whole layer is in view: only a bounded middle of it is made into quads,
        // once.
        map->setPosition(Vec2(0, 0));
        map->setScale(0.005f);
        const size_t beforeFar = layer->getTotalBuiltQuadCount();
        frame();
        frame();
        EXPECT_LE(layer->getBuiltQuadCount(), (tmxlimits::kMaxDrawnChunks + 9) * chunkQuads);
        EXPECT_LE(layer->getTotalBuiltQuadCount() - beforeFar, tmxlimits::kMaxDrawnChunks * chunkQuads)
            << "two frames of the whole map";
        map->removeFromParent();
    }

    ScriptFolder files{"largetilemap"};
};

TEST_F(LargeTileMapTest, TileMapsLoadAndDrawOnlyWhatIsInView) {
    {
        SCOPED_TRACE("tile map");
        loadsDrawsAndFollowsTheView<TMXTiledMap>();
    }
    {
        SCOPED_TRACE("experimental tile map");
        loadsDrawsAndFollowsTheView<experimental::TMXTiledMap>();
    }
}

}  // namespace
