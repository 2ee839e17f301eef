// experimental::TMXLayer: one layer of a tile map as a plain node, with its gids (flags in the top three
// bits) by tile position and its properties; its tiles draw from the tile set's picture.
#pragma once

#include "2d/Node.h"
#include "2d/TMXMapInfo.h"
#include "2d/TileDrawing.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cocos2d {

class Texture2D;

namespace experimental {

class TMXLayer : public Node {
public:
    // A layer of the given tile set (may be null) with a copy of the layer's tiles.
    static TMXLayer* create(const TMXTilesetInfo* tilesetInfo, const TMXLayerInfo& layerInfo,
                            const Size& mapTileSize);

    // The gid without its flags at a tile position (x from the left, y from the top; fractions are cut), and
    // its flags in *flags when given. Outside the layer: gid 0 and flags 0.
    uint32_t getTileGIDAt(const Vec2& tileCoordinate, TMXTileFlags* flags = nullptr) const;

    const std::string& getLayerName() const { return _layerName; }
    // In tiles.
    const Size& getLayerSize() const { return _layerSize; }
    const Size& getMapTileSize() const { return _mapTileSize; }
    const TMXTilesetInfo& getTileSet() const { return _tileSet; }
    const ValueMap& getProperties() const { return _properties; }
    Value getProperty(const std::string& propertyName) const;

    ~TMXLayer() override;
    // The tiles in the layer's colour and opacity.
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    TMXLayer() = default;
    bool initWithTilesetInfo(const TMXTilesetInfo* tilesetInfo, const TMXLayerInfo& layerInfo,
                             const Size& mapTileSize);

    std::string _layerName;
    Size _layerSize;
    Size _mapTileSize;
    TMXTilesetInfo _tileSet;
    ValueMap _properties;
    std::vector<uint32_t> _tiles;   // width × height, row by row from the top left
    Texture2D* _texture = nullptr;  // the tile set's picture, retained; null when it cannot be read
    TileDrawing _drawing;
};

}  // namespace experimental
}  // namespace cocos2d
