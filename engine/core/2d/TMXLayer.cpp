// Tile-map layers.
#include "2d/TMXLayer.h"

#include "base/Autoreleased.h"

namespace cocos2d {

TMXLayer* TMXLayer::create(const TMXTilesetInfo* tilesetInfo, const TMXLayerInfo& layerInfo,
                           const Size& mapTileSize) {
    return autoreleasedIfInit(new TMXLayer(), &TMXLayer::initWithTilesetInfo, tilesetInfo, layerInfo,
                              mapTileSize);
}

// The node is set up as a batch node of the tile set's picture first, because takeLayerInfo needs
// an initialised node.
bool TMXLayer::initWithTilesetInfo(const TMXTilesetInfo* tilesetInfo, const TMXLayerInfo& layerInfo,
                                   const Size& mapTileSize) {
    if (!initWithTexture(tileSetPicture(tilesetInfo))) return false;
    takeLayerInfo(tilesetInfo, layerInfo, mapTileSize);
    return true;
}

void TMXLayer::setTiles(uint32_t* tiles) {
    // Invalidating drops the quads built from the old array, so the next draw makes them again
    // from the new one.
    _tiles.reset(tiles);
    _drawing.invalidate();
}

void TMXLayer::draw(Renderer* renderer, const Mat4& transform, uint32_t /*flags*/) {
    // The tiles are cut from the batch node's own texture.
    queueTiles(renderer, transform, _texture);
}

}  // namespace cocos2d
