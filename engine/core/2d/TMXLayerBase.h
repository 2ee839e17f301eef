// TMXLayerBase: what every kind of tile-map layer holds over the node class it is made of: its name, sizes,
// tile set, properties and gids (flags in the top three bits) by tile position, and the drawing of its tiles.
#pragma once

#include "2d/TMXMapInfo.h"
#include "2d/TMXTileChunks.h"
#include "base/Log.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace cocos2d {

template <class NodeBase>
class TMXLayerBase : public NodeBase {
public:
    // The gid without its flags at a tile position (x from the left, y from the top; fractions are cut), and
    // its flags in *flags when given. Outside the layer: gid 0 and flags 0.
    uint32_t getTileGIDAt(const Vec2& tileCoordinate, TMXTileFlags* flags = nullptr) const {
        if (flags) *flags = static_cast<TMXTileFlags>(0);
        size_t column = 0, row = 0;
        if (!tileAt(tileCoordinate, &column, &row)) return 0;
        const uint32_t gid = _tiles[row * static_cast<size_t>(_layerSize.width) + column];
        if (flags) *flags = static_cast<TMXTileFlags>(gid & kTMXFlipedAll);
        return gid & kTMXFlippedMask;
    }

    // Puts the gid (its flag bits dropped) with the flags at a tile position; the next frame draws it.
    // Outside the layer nothing changes.
    void setTileGID(uint32_t gid, const Vec2& tileCoordinate,
                    TMXTileFlags flags = static_cast<TMXTileFlags>(0)) {
        size_t column = 0, row = 0;
        if (!tileAt(tileCoordinate, &column, &row)) {
            log("TMX layer '%s': no tile at (%g, %g)", _layerName.c_str(),
                static_cast<double>(tileCoordinate.x), static_cast<double>(tileCoordinate.y));
            return;
        }
        _tiles[row * static_cast<size_t>(_layerSize.width) + column] =
            (gid & kTMXFlippedMask) | (flags & kTMXFlipedAll);
        _drawing.invalidateTile(column, row);
    }
    // Empties a tile position (gid 0).
    void removeTileAt(const Vec2& tileCoordinate) { setTileGID(0, tileCoordinate); }

    // Quads made for the part of the layer in view and near it (the rest of the layer has none).
    size_t getBuiltQuadCount() const { return _drawing.getBuiltQuadCount(); }
    // Every quad made for the layer so far, a chunk made again counting again.
    size_t getTotalBuiltQuadCount() const { return _drawing.getTotalBuiltQuadCount(); }

    const std::string& getLayerName() const { return _layerName; }
    // In tiles.
    const Size& getLayerSize() const { return _layerSize; }
    const ValueMap& getProperties() const { return _properties; }

protected:
    // Takes the layer's name, sizes, tile set (may be null), properties and a copy of its tiles, and shows
    // the node as the layer says. Called once the node itself is initialised.
    void takeLayerInfo(const TMXTilesetInfo* tilesetInfo, const TMXLayerInfo& layerInfo,
                       const Size& mapTileSize) {
        if (tilesetInfo) _tileSet = *tilesetInfo;
        _layerName = layerInfo.name;
        _layerSize = layerInfo.layerSize;
        _mapTileSize = mapTileSize;
        _properties = layerInfo.properties;
        this->setName(layerInfo.name);
        this->setVisible(layerInfo.visible);
        this->setOpacity(layerInfo.opacity);
        // The loader bounds the sides; a short tile list leaves the rest of the layer empty.
        _tileCount = static_cast<size_t>(_layerSize.width) * static_cast<size_t>(_layerSize.height);
        _tiles.reset(new uint32_t[_tileCount]());
        for (size_t i = 0; i < _tileCount && i < layerInfo.tiles.size(); ++i)
            _tiles[i] = layerInfo.tiles[i];
        // The offset is in pixels with y down; the layer's position has y up.
        this->setPosition(Vec2(layerInfo.offset.x, -layerInfo.offset.y));
        this->setContentSize(
            Size(_layerSize.width * mapTileSize.width, _layerSize.height * mapTileSize.height));
    }

    // The column and row of a tile position (x from the left, y from the top; fractions are cut); false
    // outside the layer, NaN included.
    bool tileAt(const Vec2& tileCoordinate, size_t* column, size_t* row) const {
        const float fx = std::floor(tileCoordinate.x), fy = std::floor(tileCoordinate.y);
        if (!_tiles || !(fx >= 0.0f) || !(fy >= 0.0f) || !(fx < _layerSize.width) ||
            !(fy < _layerSize.height))
            return false;
        *column = static_cast<size_t>(fx);
        *row = static_cast<size_t>(fy);
        return *row * static_cast<size_t>(_layerSize.width) + *column < _tileCount;
    }

    // Queues the tiles in view cut from `texture` (null: nothing drawn) in the node's displayed colour and
    // opacity.
    void queueTiles(Renderer* renderer, const Mat4& transform, Texture2D* texture) {
        _drawing.queue(renderer, transform, _tiles.get(), _layerSize, _mapTileSize, _tileSet, texture,
                       Color4B(this->_displayedColor, this->_displayedOpacity), this->getGlobalZOrder(),
                       this);
    }

    std::string _layerName;
    Size _layerSize;
    Size _mapTileSize;
    TMXTilesetInfo _tileSet;
    ValueMap _properties;
    std::unique_ptr<uint32_t[]> _tiles;  // _tileCount (width × height) gids, row by row from the top left
    size_t _tileCount = 0;
    TMXTileChunks _drawing;
};

}  // namespace cocos2d
