// cc.Sprite3D, cc.Terrain and cc.Bundle3D from scripts: the bounding box copy, both blend forms, loading in
// the background, terrain tables and every height query form, and model triangle lists.
#include "FramePump.h"
#include "ThreeDFixture.h"

#include "3d/Sprite3D.h"
#include "3d/Terrain.h"
#include "3d/ThreeDManual.h"
#include "3d/Vec3Array.h"

#include <tolua++.h>

using namespace cocos2d;

namespace {

// Publishes the paths of the box model and the height map as BOX and HEIGHTS. TearDown clears the
// globals the tests set and collects before the base fixture tears down.
class Sprite3DTest : public threed::BindTest {
protected:
    void SetUp() override {
        threed::BindTest::SetUp();
        lua_pushstring(L, threed::fixture("box.obj").c_str());
        lua_setglobal(L, "BOX");
        lua_pushstring(L, threed::fixture("heights.png").c_str());
        lua_setglobal(L, "HEIGHTS");
    }
    void TearDown() override {
        run("s, box, t, loaded, calls, tri, n = nil");
        lua_gc(L, LUA_GCCOLLECT, 0);
        threed::BindTest::TearDown();
    }
};

// getAABB returns a copy, so overwriting it with zeros leaves the sprite's box as it was. Once the
// sprite moves to x 10, the box's minimum x is 9, the model's -1 shifted by 10.
TEST_F(Sprite3DTest, TheBoundingBoxIsACopyInWorldSpace) {
    run(R"(
        s = cc.Sprite3D:create(BOX)
        scene:addChild(s)
        s:setPosition(10, 0)
        box = s:getAABB()
        box:set({x = 0, y = 0, z = 0}, {x = 0, y = 0, z = 0})
    )");
    EXPECT_EQ(eval("box._max.x"), "0");
    EXPECT_EQ(eval("s:getAABB()._min.x .. ',' .. s:getAABB()._max.y"), "9,2");
    EXPECT_EQ(errorOf("s:getAABB(1)"),
              "cc.Sprite3D:getAABB has wrong number of arguments: 1, was expecting 0 \n");
    run("s:removeFromParent()");
}

TEST_F(Sprite3DTest, BlendFunctionFromTwoNumbersOrOneTable) {
    run("s = cc.Sprite3D:create(BOX)");
    // Two numbers set the blend, and the call returns the sprite for chaining. Two strings return
    // nothing and leave the blend unchanged, as the check after them shows.
    EXPECT_EQ(eval("s:setBlendFunc(770, 1) == s"), "true");
    EXPECT_EQ(eval("s:getBlendFunc().src .. ',' .. s:getBlendFunc().dst"), "770,1");
    EXPECT_EQ(resultCount("return s:setBlendFunc('one', 'zero')"), 0);
    EXPECT_EQ(eval("s:getBlendFunc().src"), "770");
    run("s:setBlendFunc({src = 1, dst = 771})");  // the generated form
    EXPECT_EQ(eval("s:getBlendFunc().dst"), "771");
    EXPECT_EQ(errorOf("s:setBlendFunc()"),
              "cc.Sprite3D:setBlendFunc has wrong number of arguments: 0, was expecting 1\n");
}

// The three-argument form takes a model, a texture and a callback, and the two-argument form a
// model and a callback. The call returns the cc.Sprite3D class table, and a missing model still
// calls back, with nil.
TEST_F(Sprite3DTest, BackgroundLoadingCallsBackOnceAndLetsGoOfTheFunction) {
    int before = referencedFunctions();
    run(R"(
        calls = 0
        same = cc.Sprite3D:createAsync(BOX, 'tex.png', function(sprite)
            calls = calls + 1
            loaded = sprite
        end) == cc.Sprite3D
        cc.Sprite3D:createAsync('missing.obj', function(sprite) calls = calls + 1 missing = sprite end)
    )");
    EXPECT_EQ(eval("same"), "true");
    EXPECT_EQ(eval("calls"), "0");  // never inside the call
    // The models load on a worker: bounded by time, not by frames, which pass quickly.
    ASSERT_TRUE(pumpUntil([&] { return eval("calls") == "2"; }, 20.0));
    EXPECT_EQ(eval("tolua.type(loaded)"), "cc.Sprite3D");
    EXPECT_EQ(eval("missing"), "nil");
    // Three more frames add no calls, and the function count is back where it started: each
    // callback runs once and is then released.
    testhooks::runFrames(3);
    EXPECT_EQ(eval("calls"), "2");
    EXPECT_EQ(referencedFunctions(), before);
    EXPECT_EQ(errorOf("cc.Sprite3D:createAsync(BOX)"),
              "cc.Sprite3D:createAsync has wrong number of arguments: 1, was expecting 3");
    // A table where the model path belongs matches neither form, and the error names the
    // three-argument one.
    EXPECT_EQ(errorOf("cc.Sprite3D:createAsync({}, function() end)"),
              "cc.Sprite3D:createAsync has wrong number of arguments: 2, was expecting 3");
    run("same = nil missing = nil");
}

// The table is read key by key. _mapHeight 'tall' is not a number and keeps the default 2,
// _mapScale stays at 0.1, and _detailMapAmount 3.9 is cut to 3. The 'skipped' entry leaves its
// detail slot empty, only four slots are filled, and crack type 0 gives SKIRT.
TEST_F(Sprite3DTest, TerrainTablesAreReadKeyByKeyWithDefaults) {
    run(R"(
        t = cc.Terrain:create({
            _heightMapSrc = HEIGHTS,
            _chunkSize = {width = 16, height = 8},
            _detailMaps = {{_detailMapSrc = 'd1', _detailMapSize = 5}, 'skipped', {_detailMapSrc = 'd3'},
                           {_detailMapSrc = 'd4'}, {_detailMapSrc = 'd5'}, {_detailMapSrc = 'd6'}},
            _mapHeight = 'tall',
            _detailMapAmount = 3.9,
        }, 0)
    )");
    Terrain* terrain = nullptr;
    lua_getglobal(L, "t");
    ASSERT_TRUE(luaToObject(L, -1, "cc.Terrain", &terrain));
    lua_pop(L, 1);
    ASSERT_NE(terrain, nullptr);
    const Terrain::TerrainData& d = terrain->getTerrainData();
    EXPECT_FLOAT_EQ(d._mapScale, 0.1f);
    EXPECT_FLOAT_EQ(d._mapHeight, 2.0f);
    EXPECT_FLOAT_EQ(d._chunkSize.width, 16.0f);
    EXPECT_EQ(d._detailMapAmount, 3);
    EXPECT_EQ(d._detailMaps[0]._detailMapSrc, "d1");
    EXPECT_FLOAT_EQ(d._detailMaps[0]._detailMapSize, 5.0f);
    EXPECT_EQ(d._detailMaps[1]._detailMapSrc, "");
    EXPECT_EQ(d._detailMaps[3]._detailMapSrc, "d4");
    EXPECT_EQ(terrain->getCrackFixedType(), Terrain::CrackFixedType::SKIRT);
    // Back to a table: map sources only when set, always four detail maps; and read again unchanged.
    manual::terrainDataToLua(L, d);
    lua_setglobal(L, "back");
    EXPECT_EQ(eval("tostring(back._alphaMapSrc) .. ',' .. #back._detailMaps .. ',' .. "
                   "back._detailMaps[2]._detailMapSrc"),
              "nil,4,");
    // Reading the converted table back must keep d4 in the last slot and the amount at 3.
    Terrain::TerrainData again;
    lua_getglobal(L, "back");
    ASSERT_TRUE(manual::luaToTerrainData(L, -1, &again));
    lua_pop(L, 1);
    EXPECT_EQ(again._detailMaps[3]._detailMapSrc, "d4");
    EXPECT_EQ(again._detailMapAmount, 3);
    run("back = nil");
    // A string crack type is refused, a nil table fails when it is indexed, and no arguments give
    // the count message.
    EXPECT_EQ(errorOf("cc.Terrain:create({}, 'skirt')"),
              "invalid arguments in function 'lua_cocos2dx_3d_Terrain_create'");
    EXPECT_NE(errorOf("cc.Terrain:create(nil)").find("attempt to index"), std::string::npos);
    EXPECT_EQ(errorOf("cc.Terrain:create()"),
              "cc.Terrain:create has wrong number of arguments: 0, was expecting 1\n ");
}

// FOLDER is the fixture folder itself. Each table must give nil with or without a crack type: no
// height map source, an empty or missing one, a file that is no image, a folder, or a scale of
// zero or below.
TEST_F(Sprite3DTest, DataNoTerrainCanBeMadeFromGivesNil) {
    lua_pushstring(L, threed::fixture("").c_str());
    lua_setglobal(L, "FOLDER");
    const char* const tables[] = {
        "{}",
        "{_heightMapSrc = ''}",
        "{_heightMapSrc = 'missing.png'}",
        "{_heightMapSrc = BOX}",     // a file, but no image
        "{_heightMapSrc = FOLDER}",  // no file at all
        "{_heightMapSrc = HEIGHTS, _mapScale = 0}",
        "{_heightMapSrc = HEIGHTS, _mapScale = -1}",
    };
    for (const char* table : tables) {
        SCOPED_TRACE(table);
        EXPECT_EQ(eval("cc.Terrain:create(" + std::string(table) + ")"), "nil");
        EXPECT_EQ(eval("cc.Terrain:create(" + std::string(table) + ", 0)"), "nil");
    }
    run("FOLDER = nil");
}

// n is a one-point array that getHeight can write a normal into; the C++ side reads it back after
// the cases.
TEST_F(Sprite3DTest, HeightQueriesInEveryForm) {
    manual::Vec3Array normalOut;
    normalOut.points.resize(1);
    tolua_pushusertype(L, &normalOut, manual::kVec3ArrayType);
    lua_setglobal(L, "n");
    // A 3 x 3 map, one unit apart, with only the middle point raised to 2.
    run("t = cc.Terrain:create({_heightMapSrc = HEIGHTS, _mapHeight = 2, _mapScale = 1})");
    struct Case {
        const char* call;
        const char* results;
    } cases[] = {
        {"t:getHeight({x = 0, y = 0})", "2"},
        {"t:getHeight(0.5, 0)", "1"},
        {"t:getHeight(5, 5)", "0"},  // off the map
        {"t:getHeight({x = 0.5, y = 0}, n)", "1,0.667,0.333,0.667"},
        {"t:getHeight(0.5, 0, {x = 9, y = 9, z = 9})", "1,0.667,0.333,0.667"},
    };
    for (const auto& c : cases) {
        // The wrapper gathers every result, expands each table into x, y and z, prints each value
        // as %.3g and joins them with commas.
        std::string code =
            "(function() local r = {" + std::string(c.call) +
            "} local out = {} for i, v in ipairs(r) do"
            " if type(v) == 'table' then"
            "  for _, k in ipairs({'x', 'y', 'z'}) do out[#out + 1] = string.format('%.3g', v[k]) end"
            " else out[#out + 1] = string.format('%.3g', v) end end"
            " return table.concat(out, ',') end)()";
        EXPECT_EQ(eval(code), c.results) << c.call;
    }
    // The array row wrote its normal into n as well as returning it.
    EXPECT_NEAR(normalOut.points[0].y, 1.0f / 3, 1e-4f);
    EXPECT_EQ(errorOf("t:getHeight()"),
              "cc.Terrain:getHeight has wrong number of arguments: 0, was expecting 2 \n");
    EXPECT_EQ(errorOf("t:getHeight('x', {})"),
              "cc.Terrain:getHeight has wrong number of arguments: 2, was expecting 2 \n");
}

TEST_F(Sprite3DTest, TriangleListsComeThreeCornersPerTriangle) {
    // Each triangle adds three corner tables. A missing file gives an empty list rather than an
    // error, and a table argument is refused.
    run("tri = cc.Bundle3D:getTrianglesList(BOX)");
    EXPECT_EQ(eval("#tri"), "36");  // six quads, two triangles each
    EXPECT_EQ(eval("tri[1].x .. ',' .. tri[1].y .. ',' .. tri[1].z"), "-1,0,-0.5");
    EXPECT_EQ(eval("#cc.Bundle3D:getTrianglesList('missing.obj')"), "0");
    EXPECT_EQ(errorOf("cc.Bundle3D:getTrianglesList({})"),
              "invalid arguments in function 'lua_cocos2dx_3d_Bundle3D_getTrianglesList'");
    EXPECT_EQ(errorOf("cc.Bundle3D:getTrianglesList()"),
              "cc.Bundle3D:getTrianglesList has wrong number of arguments: 0, was expecting 1\n ");
}

}  // namespace
