// The TMX loader: every layer encoding reads back the same gids with their flip flags; tile-set and map
// properties; damaged or unsupported maps are refused whole, with a reason; the size limits.
#include "TmxFixture.h"

#include "2d/TMXLimits.h"
#include "2d/TMXMapInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cocos2d;
using tmxtest::Encoding;

namespace {

// Six gids fill a 3 × 2 layer: an empty tile, single and combined flags, and 0x1FFFFFFF, which
// sets every bit below the top three.
const std::vector<uint32_t> kGids = {
    1, 0, 3 | kTMXTileHorizontalFlag, 2 | kTMXTileVerticalFlag | kTMXTileDiagonalFlag, 4, 0x1FFFFFFFu,
};

}  // namespace

TEST(TmxLoader, EveryEncodingReadsTheSameGidsAndFlags) {
    for (Encoding e :
         {Encoding::Xml, Encoding::Csv, Encoding::Base64, Encoding::Base64Zlib, Encoding::Base64Gzip}) {
        TMXMapInfo info;
        // "maps" is the directory that the tile-set image path is joined to. On failure, the
        // encoding and the loader's reason are printed.
        ASSERT_TRUE(info.initWithXML(tmxtest::mapText(3, 2, kGids, e), "maps"))
            << tmxtest::encodingName(e) << ": " << info.getError();
        ASSERT_EQ(info.getLayers().size(), 1u);
        const TMXLayerInfo& layer = info.getLayers()[0];
        EXPECT_EQ(layer.name, "ground");
        EXPECT_EQ(layer.layerSize.width, 3);
        // The flags stay in the gids exactly as written.
        EXPECT_EQ(layer.tiles, kGids) << tmxtest::encodingName(e);
    }
}

TEST(TmxLoader, TileSetsAndPropertiesAreKept) {
    TMXMapInfo info;
    ASSERT_TRUE(info.initWithXML(tmxtest::mapText(3, 2, kGids, Encoding::Csv), "maps"));
    EXPECT_EQ(info.getMapSize().width, 3);
    EXPECT_EQ(info.getTileSize().height, 16);
    // The map properties, tile set and tile properties checked here are those that
    // tmxtest::mapText writes.
    EXPECT_EQ(info.getProperties().at("title").asString(), "pond");
    ASSERT_EQ(info.getTilesets().size(), 1u);
    EXPECT_EQ(info.getTilesets()[0].firstGid, 1u);
    EXPECT_EQ(info.getTilesets()[0].sourceImage, "maps/terrain.png");
    ASSERT_EQ(info.getTileProperties().count(3), 1u);
    const ValueMap& tile = info.getTileProperties().at(3).asValueMap();
    EXPECT_EQ(tile.at("kind").asString(), "water");
    // The property value is kept as the string "4".
    EXPECT_EQ(tile.at("depth").asString(), "4");
    // Only gid 3 has tile properties.
    EXPECT_EQ(info.getTileProperties().count(1), 0u);
    // tilesetForGID looks past the flag bits; gid 0 belongs to no tile set.
    EXPECT_EQ(info.tilesetForGID(3 | kTMXTileHorizontalFlag), &info.getTilesets()[0]);
    EXPECT_EQ(info.tilesetForGID(0), nullptr);
}

TEST(TmxLoader, DamagedOrUnsupportedMapsAreRefusedWhole) {
    const std::string six = tmxtest::mapText(3, 2, kGids, Encoding::Csv);
    // Only the first match of `from` is replaced, and it must occur in the text.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = six;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    auto withData = [&](const std::string& data) {
        std::string text = six;
        // The whole data element is replaced, from "<data" through "</data>"; 7 is the length of
        // "</data>".
        const size_t begin = text.find("<data"), end = text.find("</data>") + 7;
        return text.replace(begin, end - begin, data);
    };
    // The data is cut to at most 23 bytes, less than the 24 that six 32-bit gids take.
    const std::string fiveBytes = tmxtest::base64(tmxtest::littleEndian({1, 2, 3, 4, 5}).substr(0, 23));
    // Seven gids for a layer of six tiles.
    const std::string sevenGids = tmxtest::littleEndian({1, 2, 3, 4, 5, 6, 7});
    struct Case {
        const char* what;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"not XML", "<map"},
        {"no map", "<?xml version=\"1.0\"?><world/>"},
        {"isometric", replaced("orthogonal", "isometric")},
        {"huge map",
         replaced("width=\"3\" height=\"2\" tilewidth", "width=\"100000\" height=\"100000\" tilewidth")},
        {"no tile size", replaced("tilewidth=\"16\" tileheight=\"16\">\n <prop", "tilewidth=\"0\">\n <prop")},
        {"external tile set", replaced("name=\"terrain\"", "source=\"terrain.tsx\"")},
        {"no data", withData("")},
        {"CSV short", withData("<data encoding=\"csv\">1,2,3,4,5</data>")},
        {"CSV long", withData("<data encoding=\"csv\">1,2,3,4,5,6,7</data>")},
        {"CSV word", withData("<data encoding=\"csv\">1,2,x,4,5,6</data>")},
        {"CSV beyond 32 bits", withData("<data encoding=\"csv\">1,2,3,4,5,4294967296</data>")},
        {"XML short", withData("<data><tile gid=\"1\"/></data>")},
        {"base64 short", withData("<data encoding=\"base64\">" + fiveBytes + "</data>")},
        {"base64 foreign sign", withData("<data encoding=\"base64\">AAAA*AAA</data>")},
        {"zlib garbage", withData("<data encoding=\"base64\" compression=\"zlib\">AAAAAAAA</data>")},
        {"zlib too long", withData("<data encoding=\"base64\" compression=\"zlib\">" +
                                   tmxtest::base64(tmxtest::compress(sevenGids, false)) + "</data>")},
        {"gzip as zlib",
         withData("<data encoding=\"base64\" compression=\"zlib\">" +
                  tmxtest::base64(tmxtest::compress(tmxtest::littleEndian(kGids), true)) + "</data>")},
        {"zstd", withData("<data encoding=\"base64\" compression=\"zstd\">AAAA</data>")},
        {"compressed CSV", withData("<data encoding=\"csv\" compression=\"zlib\">1,2,3,4,5,6</data>")},
    };
    for (const Case& c : cases) {
        TMXMapInfo info;
        // A refused map reports a reason and keeps no layers.
        EXPECT_FALSE(info.initWithXML(c.text, "")) << c.what;
        EXPECT_FALSE(info.getError().empty()) << c.what;
        EXPECT_TRUE(info.getLayers().empty()) << c.what;
    }
}

TEST(TmxLoader, TheLimitsAreThoseOfTheGidsInMemory) {
    // A layer's <data> of the given size holding the given compressed gids, all 0 when none are given.
    auto layer = [](int width, int height, const std::string& data) {
        // Every layer is base64 with zlib compression, so only the data text differs between
        // layers.
        return " <layer name=\"l\" width=\"" + std::to_string(width) + "\" height=\"" +
               std::to_string(height) + "\"><data encoding=\"base64\" compression=\"zlib\">" + data +
               "</data></layer>\n";
    };
    auto map = [](const std::string& layers) {
        // Every layer in these maps sits in a 16384 × 1024 map of 8-pixel tiles.
        return "<map orientation=\"orthogonal\" width=\"16384\" height=\"1024\" tilewidth=\"8\" "
               "tileheight=\"8\">\n" +
               layers + "</map>";
    };
    const std::string zeros =
        tmxtest::base64(tmxtest::compress(std::string(size_t{16384} * 1024 * 4, '\0'), false));

    // One wide layer of 16 Mi tiles, far inside the limits.
    TMXMapInfo wide;
    ASSERT_TRUE(wide.initWithXML(map(layer(16384, 1024, zeros)), "")) << wide.getError();
    ASSERT_EQ(wide.getLayers().size(), 1u);
    EXPECT_EQ(wide.getLayers()[0].tiles.size(), size_t{16384} * 1024);

    // Layers whose gids together pass the limit by one tile are refused for that, before any data is decoded
    // (their data would not even inflate).
    const long layers = tmxlimits::kMaxMapTiles / (16384L * 1024);
    std::string over;
    for (long i = 0; i < layers; ++i)
        over += layer(16384, 1024, "AAAA");
    TMXMapInfo tooLarge;
    // The same info is used again below; the second failure replaces the error text.
    EXPECT_FALSE(tooLarge.initWithXML(map(over + layer(1, 1, "AAAA")), ""));
    EXPECT_EQ(tooLarge.getError(), "map too large");
    // A layer one tile wider than kMaxLayerSide is refused on its own, and the error names it.
    EXPECT_FALSE(tooLarge.initWithXML(map(layer(tmxlimits::kMaxLayerSide + 1, 1, "AAAA")), ""));
    EXPECT_EQ(tooLarge.getError(), "bad size of layer 'l'");
}
