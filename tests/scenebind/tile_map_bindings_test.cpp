// Tile maps from scripts: maps written in every layer encoding read back through getTileGIDAt with their
// flags and empty positions outside; a layer's tiles replaced from a table; the properties of a tile.
#include "CoreBindFixture.h"
#include "ScriptFolder.h"
#include "TmxFixture.h"

#include "2d/TMXMapInfo.h"

#include <string>
#include <vector>

using namespace cocos2d;
using tmxtest::Encoding;

namespace {

// Row by row from the top left of a 3 × 2 map.
const std::vector<uint32_t> kGids = {1, 0, 3 | kTMXTileHorizontalFlag, 2 | kTMXTileVerticalFlag, 4, 5};

class TileMapTest : public CoreBindTest {
protected:
    void TearDown() override {
        run("map, layer = nil");
        CoreBindTest::TearDown();
    }
    // Loads the map file into the globals `map` and `layer`.
    void load(Encoding e) {
        files.write("pond.tmx", tmxtest::mapText(3, 2, kGids, e));
        run("map = cc.TMXTiledMap:create('pond.tmx'); layer = map and map:getLayer('ground')");
    }
    std::string gidAt(const std::string& args) {
        return eval("table.concat({layer:getTileGIDAt(" + args + ")}, ' ')");
    }

    ScriptFolder files{"tilemap"};
};

}  // namespace

TEST_F(TileMapTest, EveryEncodingReadsBackWithFlagsAndNothingOutside) {
    for (Encoding e :
         {Encoding::Xml, Encoding::Csv, Encoding::Base64, Encoding::Base64Zlib, Encoding::Base64Gzip}) {
        load(e);
        ASSERT_EQ(eval("tolua.type(layer)"), "cc.TMXLayer") << tmxtest::encodingName(e);
        struct Case {
            const char* args;
            const char* result;
        };
        const Case cases[] = {
            {"{x = 0, y = 0}", "1 0"},
            {"{x = 2, y = 0}, 0", "3 2147483648"},  // horizontally flipped
            {"{x = 2, y = 0}", "3 0"},              // the one-argument form gives no flags
            {"{x = 0, y = 1}, 0", "2 1073741824"},  // vertically flipped
            {"{x = 2.9, y = 1.5}, 0", "5 0"},
            {"{x = -1, y = 0}, 0", "0 0"},
            {"{x = 3, y = 0}, 0", "0 0"},
            {"{x = 0, y = 2}, 0", "0 0"},
        };
        for (const Case& c : cases)
            EXPECT_EQ(gidAt(c.args), c.result) << tmxtest::encodingName(e) << " " << c.args;
    }
    EXPECT_EQ(eval("select('#', layer:getTileGIDAt('x'))"), "0");
    EXPECT_EQ(errorOf("layer:getTileGIDAt()"),
              "cc.TMXLayer:getTileGIDAt has wrong number of arguments: 0, was expecting 1 \n");
}

TEST_F(TileMapTest, SetTilesTakesATableAndPadsItWithEmptyTiles) {
    load(Encoding::Csv);
    EXPECT_EQ(eval("layer:setTiles({7, 8 + 2147483648}) == layer"), "true");
    EXPECT_EQ(gidAt("{x = 0, y = 0}, 0"), "7 0");
    EXPECT_EQ(gidAt("{x = 1, y = 0}, 0"), "8 2147483648");
    EXPECT_EQ(gidAt("{x = 2, y = 1}, 0"), "0 0");
    run("layer:setTiles({1, 1, 1, 1, 1, 1, 9})");  // longer than the layer: the layer reads what it needs
    EXPECT_EQ(gidAt("{x = 2, y = 1}, 0"), "1 0");
    EXPECT_EQ(errorOf("layer:setTiles({})"), "Table's len equal 0");
    EXPECT_EQ(errorOf("layer:setTiles(5)"), "Table's len equal 0");
    EXPECT_EQ(errorOf("layer:setTiles()"),
              "cc.TMXLayer:setTiles has wrong number of arguments: 0, was expecting 1 \n");
}

TEST_F(TileMapTest, PropertiesOfATile) {
    load(Encoding::Base64Zlib);
    EXPECT_EQ(eval("map:getPropertiesForGID(3).kind .. map:getPropertiesForGID(3).depth"), "water4");
    EXPECT_EQ(eval("map:getPropertiesForGID(1)"), "nil");
    EXPECT_EQ(eval("select('#', map:getPropertiesForGID('many'))"), "0");
    EXPECT_EQ(errorOf("map:getPropertiesForGID(1, 2)"),
              "cc.TMXTiledMap:getPropertiesForGID has wrong number of arguments: 2, was expecting 1 \n");
    EXPECT_EQ(eval("cc.TMXTiledMap:create('missing.tmx')"), "nil");
}
