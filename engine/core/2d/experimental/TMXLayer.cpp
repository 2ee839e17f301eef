// Layers of the experimental tile map.
#include "2d/experimental/TMXLayer.h"

#include "base/Director.h"
#include "platform/FileUtils.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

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
    // The picture is optional: the tiles are kept even when it cannot be read.
    if (!_tileSet.sourceImage.empty() && FileUtils::getInstance()->isFileExist(_tileSet.sourceImage)) {
        _texture = Director::getInstance()->getTextureCache()->addImage(_tileSet.sourceImage);
        if (_texture) _texture->retain();
    }
    return true;
}

TMXLayer::~TMXLayer() {
    if (_texture) _texture->release();
}

void TMXLayer::draw(Renderer* renderer, const Mat4& transform, uint32_t /*flags*/) {
    queueTiles(renderer, transform, _texture);
}

}  // namespace experimental
}  // namespace cocos2d
