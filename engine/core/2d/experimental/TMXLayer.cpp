// Layers of the experimental tile map.
#include "2d/experimental/TMXLayer.h"

#include "base/Autoreleased.h"
#include "renderer/Texture2D.h"

namespace cocos2d {
namespace experimental {

TMXLayer* TMXLayer::create(const TMXTilesetInfo* tilesetInfo, const TMXLayerInfo& layerInfo,
                           const Size& mapTileSize) {
    // A failed init deletes the new layer and returns null.
    return autoreleasedIfInit(new TMXLayer(), &TMXLayer::initWithTilesetInfo, tilesetInfo, layerInfo,
                              mapTileSize);
}

bool TMXLayer::initWithTilesetInfo(const TMXTilesetInfo* tilesetInfo, const TMXLayerInfo& layerInfo,
                                   const Size& mapTileSize) {
    if (!Node::init()) return false;
    takeLayerInfo(tilesetInfo, layerInfo, mapTileSize);
    _texture = tileSetPicture(tilesetInfo);
    // tileSetPicture does not retain, so the layer takes its own reference; the destructor
    // releases it.
    if (_texture) _texture->retain();
    return true;
}

TMXLayer::~TMXLayer() {
    if (_texture) _texture->release();
}

void TMXLayer::draw(Renderer* renderer, const Mat4& transform, uint32_t /*flags*/) {
    // The base class queues the tiles; a null texture draws nothing.
    queueTiles(renderer, transform, _texture);
}

}  // namespace experimental
}  // namespace cocos2d
