// Layers of the experimental tile map.
#include "2d/experimental/TMXLayer.h"

namespace cocos2d {
namespace experimental {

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
    if (!Node::init()) return false;
    takeLayerInfo(tilesetInfo, layerInfo, mapTileSize);
    return true;
}

}  // namespace experimental
}  // namespace cocos2d
