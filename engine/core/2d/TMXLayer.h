// TMXLayer: one layer of a tile map, its gids (flags in the top three bits) by tile position and its
// properties; its tiles draw from the tile set's picture.
#pragma once

#include "2d/SpriteBatchNode.h"
#include "2d/TMXMapInfo.h"
#include "2d/TileDrawing.h"

#include <cstdint>
#include <memory>

namespace cocos2d {

class TMXLayer : public SpriteBatchNode {
public:
    // A layer of the given tile set (may be null) with a copy of the layer's tiles.
    static TMXLayer* create(const TMXTilesetInfo* tilesetInfo, const TMXLayerInfo& layerInfo,
                            const Size& mapTileSize);

    TMXLayer() = default;
    bool initWithTilesetInfo(const TMXTilesetInfo* tilesetInfo, const TMXLayerInfo& layerInfo,
                             const Size& mapTileSize);

    // The gid without its flags at a tile position (x from the left, y from the top; fractions are cut), and
    // the flags in *flags when it is given. 0 (and flags 0) outside the layer.
    uint32_t getTileGIDAt(const Vec2& tileCoordinate, TMXTileFlags* flags = nullptr) const;
    // Takes the array (made with new[], at least width × height ids) and frees the one it replaces.
    void setTiles(uint32_t* tiles);
    const uint32_t* getTiles() const { return _tiles.get(); }

    const std::string& getLayerName() const { return _layerName; }
    // In tiles.
    const Size& getLayerSize() const { return _layerSize; }
    const Size& getMapTileSize() const { return _mapTileSize; }
    const TMXTilesetInfo& getTileSet() const { return _tileSet; }
    const ValueMap& getProperties() const { return _properties; }
    Value getProperty(const std::string& propertyName) const;

    // The tiles in the layer's colour and opacity.
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

private:
    std::string _layerName;
    Size _layerSize;
    Size _mapTileSize;
    TMXTilesetInfo _tileSet;
    ValueMap _properties;
    std::unique_ptr<uint32_t[]> _tiles;
    TileDrawing _drawing;
};

}  // namespace cocos2d
