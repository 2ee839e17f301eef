// Tile-map layers.
#include "2d/TMXLayer.h"

namespace cocos2d {

TMXLayer* TMXLayer::create(const TMXTilesetInfo* tilesetInfo, const TMXLayerInfo& layerInfo,
                           const Size& mapTileSize) {
    auto* layer = new TMXLayer();
    if (layer->initWithTilesetInfo(tilesetInfo, layerInfo, mapTileSize)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool TMXLayer::initWithTilesetInfo(const TMXTilesetInfo* tilesetInfo, const TMXLayerInfo& layerInfo,
                                   const Size& mapTileSize) {
    if (!initWithTexture(tileSetPicture(tilesetInfo))) return false;
    takeLayerInfo(tilesetInfo, layerInfo, mapTileSize);
    return true;
}

void TMXLayer::setTiles(uint32_t* tiles) {
    _tiles.reset(tiles);
    _drawing.invalidate();
}

void TMXLayer::draw(Renderer* renderer, const Mat4& transform, uint32_t /*flags*/) {
    queueTiles(renderer, transform, _texture);
}

}  // namespace cocos2d
