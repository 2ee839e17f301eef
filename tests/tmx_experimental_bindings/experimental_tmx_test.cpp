// The experimental tile map from Lua: a map made here, loaded from text and from a file, its layer, and the
// layer's gid and flags inside and outside it, read as the core layer reads them.
#include "CoreBindFixture.h"
#include "TmxFixture.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

using namespace cocos2d;

namespace {

// Flip flags are the top bits of a gid: 3 with both flags is 0xC0000003, so its flags read as
// 3221225472.
constexpr uint32_t kFlippedH = 0x80000000u;
constexpr uint32_t kFlippedV = 0x40000000u;

class ExperimentalTmxTest : public CoreBindTest {
protected:
    // Each test gets `map`, `layer` and `mapText` as globals.
    void SetUp() override {
        CoreBindTest::SetUp();
        // A 3 × 2 layer: row 0 is 1, 2, 3 (the 3 flipped both ways), row 1 is empty, 5, 6 (the 6 flipped
        // vertically).
        const std::string text = tmxtest::mapText(
            3, 2, {1, 2, 3 | kFlippedH | kFlippedV, 0, 5, 6 | kFlippedV}, tmxtest::Encoding::Csv);
        // The map text is pushed with its explicit length.
        lua_pushlstring(L, text.data(), text.size());
        lua_setglobal(L, "mapText");
        run("map = ccexp.TMXTiledMap:createWithXML(mapText, '') layer = map:getLayer('ground')");
    }
    void TearDown() override {
        // The globals are cleared before the base tear-down.
        run("map = nil; layer = nil; mapText = nil");
        CoreBindTest::TearDown();
    }
};

}  // namespace

TEST_F(ExperimentalTmxTest, TheMapAndItsLayerAreExperimentalClasses) {
    EXPECT_EQ(eval("tolua.type(map) .. ' ' .. tolua.type(layer)"), "ccexp.TMXTiledMap ccexp.TMXLayer");
    EXPECT_EQ(eval("layer:getLayerName() .. ' ' .. layer:getLayerSize().width .. 'x' .. "
                   "layer:getLayerSize().height"),
              "ground 3x2");
    // The map is 3 tiles wide, and mapText gives 16-pixel tiles.
    EXPECT_EQ(eval("map:getMapSize().width .. ' ' .. map:getTileSize().height"), "3 16");
    EXPECT_EQ(eval("map:getLayer('sky')"), "nil");
    // Truncated XML gives nil instead of a map.
    EXPECT_EQ(eval("ccexp.TMXTiledMap:createWithXML('<map', '')"), "nil");
}

TEST_F(ExperimentalTmxTest, TileGidsAndFlagsInsideAndOutsideTheLayer) {
    const struct {
        const char* call;
        const char* results;
    } cases[] = {
        {"layer:getTileGIDAt({x = 0, y = 0})", "1 0"},
        {"layer:getTileGIDAt({x = 1.9, y = 0.5})", "2 0"},
        // The one-argument form never gives the flags.
        {"layer:getTileGIDAt({x = 2, y = 0})", "3 0"},
        {"layer:getTileGIDAt({x = 2, y = 0}, 0)", "3 3221225472"},
        {"layer:getTileGIDAt({x = 2, y = 1}, 7)", "6 1073741824"},
        {"layer:getTileGIDAt({x = 0, y = 1}, 0)", "0 0"},
        // Outside the layer: gid 0 and flags 0, whatever flags were passed in.
        {"layer:getTileGIDAt({x = 3, y = 0}, 5)", "0 0"},
        {"layer:getTileGIDAt({x = -1, y = 0}, 5)", "0 0"},
        {"layer:getTileGIDAt({x = 0, y = 2}, 5)", "0 0"},
        {"layer:getTileGIDAt({x = 0/0, y = 0}, 5)", "0 0"},
        {"layer:getTileGIDAt({x = 1e300, y = 0})", "0 0"},
    };
    // Each call stores both results as globals. Coordinates are truncated, so (1.9, 0.5) reads
    // tile (1, 0), whose gid is 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        run(std::string("gid, flags = ") + c.call);
        EXPECT_EQ(eval("gid .. ' ' .. flags"), c.results);
    }
    // gid and flags are not cleared by TearDown.
    run("gid = nil; flags = nil");
}

TEST_F(ExperimentalTmxTest, BadArgumentsGiveNothingOrTheCountMessage) {
    // A number or a string in place of the position table, or a non-numeric flags argument, gives
    // zero results rather than an error.
    EXPECT_EQ(eval("select('#', layer:getTileGIDAt(12))"), "0");
    EXPECT_EQ(eval("select('#', layer:getTileGIDAt('0,0', 0))"), "0");
    EXPECT_EQ(eval("select('#', layer:getTileGIDAt({x = 0, y = 0}, 'flags'))"), "0");
    EXPECT_EQ(errorOf("layer:getTileGIDAt()"),
              "ccexp.TMXLayer:getTileGIDAt has wrong number of arguments: 0, was expecting 1 \n");
    EXPECT_EQ(errorOf("layer:getTileGIDAt({}, 0, 0)"),
              "ccexp.TMXLayer:getTileGIDAt has wrong number of arguments: 3, was expecting 1 \n");
    // A map passed as self to a layer method raises the invalid-self error.
    EXPECT_NE(errorOf("ccexp.TMXLayer.getTileGIDAt(map, {x = 0, y = 0})").find("invalid 'self'"),
              std::string::npos);
}

TEST_F(ExperimentalTmxTest, BothLayerKindsReadTheFlagsArgumentAlike) {
    // The same text loaded by the core class gives the core layer to compare with.
    run("coreLayer = cc.TMXTiledMap:createWithXML(mapText, ''):getLayer('ground')");
    ASSERT_EQ(eval("tolua.type(coreLayer)"), "cc.TMXLayer");
    const struct {
        const char* flags;
        const char* results;  // "": no results
    } rows[] = {
        {"0", "3 3221225472"},
        {"7.9", "3 3221225472"},
        // A numeric string is a number wherever an integer is read.
        {"'0'", "3 3221225472"},
        {"' 12 '", "3 3221225472"},
        {"'flags'", ""},
        {"{}", ""},
        {"true", ""},
        {"nil", ""},
    };
    // Every row runs against both layers; the results are joined with spaces, so no results give
    // "".
    for (const char* layer : {"layer", "coreLayer"}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(layer) + " with " + row.flags);
            EXPECT_EQ(eval("table.concat({" + std::string(layer) + ":getTileGIDAt({x = 2, y = 0}, " +
                           row.flags + ")}, ' ')"),
                      row.results);
        }
    }
    run("coreLayer = nil");
}

TEST_F(ExperimentalTmxTest, AMapLoadsFromAFile) {
    // The process id in the name keeps runs in parallel from sharing a file.
    const std::string path =
        std::string(std::getenv("XDG_DATA_HOME")) + "/expmap-" + std::to_string(getpid()) + ".tmx";
    {
        // The stream is closed at the end of the block, before the map is read.
        std::ofstream out(path);
        out << tmxtest::mapText(2, 1, {4, 4 | kFlippedH}, tmxtest::Encoding::Base64Zlib);
    }
    lua_pushstring(L, path.c_str());
    lua_setglobal(L, "mapPath");
    run("fileLayer = ccexp.TMXTiledMap:create(mapPath):getLayer('ground')");
    // Tile (1, 0) is 4 with only the horizontal flag, 0x80000000 = 2147483648.
    EXPECT_EQ(eval("table.concat({fileLayer:getTileGIDAt({x = 1, y = 0}, 0)}, ' ')"), "4 2147483648");
    EXPECT_EQ(eval("ccexp.TMXTiledMap:create(mapPath .. '.missing')"), "nil");
    run("fileLayer = nil; mapPath = nil");
    // The file is removed after the layer global is dropped.
    std::remove(path.c_str());
}
