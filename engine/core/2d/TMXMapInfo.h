// TMXMapInfo: what a TMX tile-map file holds, read with tinyxml2: the map and tile sizes, the tile sets with
// their first gids and per-tile properties, the layers with their gids, and the map's and layers' properties.
#pragma once

#include "base/Value.h"
#include "math/Geometry.h"
#include "math/Vec2.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cocos2d {

// A gid's top three bits flip its tile; the rest is the tile's id.
enum TMXTileFlags : uint32_t {
    kTMXTileHorizontalFlag = 0x80000000u,
    kTMXTileVerticalFlag = 0x40000000u,
    kTMXTileDiagonalFlag = 0x20000000u,
    kTMXFlipedAll = kTMXTileHorizontalFlag | kTMXTileVerticalFlag | kTMXTileDiagonalFlag,
    kTMXFlippedMask = ~kTMXFlipedAll,
};

struct TMXTilesetInfo {
    std::string name;
    uint32_t firstGid = 0;
    Size tileSize;
    int spacing = 0;
    int margin = 0;
    // The image file relative to the map file's folder, as the map names it joined to that folder.
    std::string sourceImage;
    Size imageSize;
};

struct TMXLayerInfo {
    std::string name;
    // In tiles.
    Size layerSize;
    // One gid (flags included) per tile, row by row from the top left; width × height entries.
    std::vector<uint32_t> tiles;
    bool visible = true;
    unsigned char opacity = 255;
    // In pixels.
    Vec2 offset;
    ValueMap properties;
};

class TMXMapInfo {
public:
    enum Orientation { ORIENTATION_ORTHO = 0 };

    // Reads the file (relative names through the search list); false, with the reason in getError() and a
    // log line, for a file that is missing, malformed, not an orthogonal map or larger than the limits of
    // TMXLimits.h (a file's sizes are not trusted with memory).
    bool initWithTMXFile(const std::string& tmxFile);
    // The same for the text of a map; image paths are taken relative to resourcePath.
    bool initWithXML(const std::string& tmxString, const std::string& resourcePath);

    const std::string& getError() const { return _error; }
    // In tiles.
    const Size& getMapSize() const { return _mapSize; }
    // In pixels.
    const Size& getTileSize() const { return _tileSize; }
    const std::vector<TMXLayerInfo>& getLayers() const { return _layers; }
    const std::vector<TMXTilesetInfo>& getTilesets() const { return _tilesets; }
    const ValueMap& getProperties() const { return _properties; }
    // Properties of single tiles by gid (without flags); tiles without properties have no entry.
    const ValueMapIntKey& getTileProperties() const { return _tileProperties; }

    // The tile set a gid (flags allowed) belongs to: the one with the largest first gid not above it; null
    // for gid 0 or one below every first gid.
    const TMXTilesetInfo* tilesetForGID(uint32_t gid) const;

private:
    bool parse(const std::string& text, const std::string& resourcePath);
    bool fail(const std::string& reason);

    std::string _tmxFileName;
    std::string _error;
    Size _mapSize;
    Size _tileSize;
    std::vector<TMXLayerInfo> _layers;
    std::vector<TMXTilesetInfo> _tilesets;
    ValueMap _properties;
    ValueMapIntKey _tileProperties;
};

}  // namespace cocos2d
