// Layers of the experimental tile map.
#include "2d/experimental/TMXLayer.h"

#include "base/Director.h"
#include "platform/FileUtils.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

#include <cmath>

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
    if (tilesetInfo) _tileSet = *tilesetInfo;
    // The picture is optional: the tiles are kept even when it cannot be read.
    if (!_tileSet.sourceImage.empty() && FileUtils::getInstance()->isFileExist(_tileSet.sourceImage)) {
        _texture = Director::getInstance()->getTextureCache()->addImage(_tileSet.sourceImage);
        if (_texture) _texture->retain();
    }
    _layerName = layerInfo.name;
    _layerSize = layerInfo.layerSize;
    _mapTileSize = mapTileSize;
    _properties = layerInfo.properties;
    setName(layerInfo.name);
    setVisible(layerInfo.visible);
    setOpacity(layerInfo.opacity);
    // The loader bounds the sides; a short tile list leaves the rest of the layer empty.
    const size_t count = static_cast<size_t>(_layerSize.width) * static_cast<size_t>(_layerSize.height);
    _tiles.assign(count, 0);
    for (size_t i = 0; i < count && i < layerInfo.tiles.size(); ++i)
        _tiles[i] = layerInfo.tiles[i];
    // The offset is in pixels with y down; the layer's position has y up.
    setPosition(Vec2(layerInfo.offset.x, -layerInfo.offset.y));
    setContentSize(Size(_layerSize.width * mapTileSize.width, _layerSize.height * mapTileSize.height));
    return true;
}

TMXLayer::~TMXLayer() {
    if (_texture) _texture->release();
}

void TMXLayer::draw(Renderer* renderer, const Mat4& transform, uint32_t /*flags*/) {
    _drawing.queue(renderer, transform, _tiles.data(), _layerSize, _mapTileSize, _tileSet, _texture,
                   Color4B(_displayedColor, _displayedOpacity), getGlobalZOrder(), this);
}

uint32_t TMXLayer::getTileGIDAt(const Vec2& tileCoordinate, TMXTileFlags* flags) const {
    if (flags) *flags = static_cast<TMXTileFlags>(0);
    const float fx = std::floor(tileCoordinate.x), fy = std::floor(tileCoordinate.y);
    // The negated tests also turn NaN away.
    if (!(fx >= 0.0f) || !(fy >= 0.0f) || !(fx < _layerSize.width) || !(fy < _layerSize.height)) return 0;
    const size_t index =
        static_cast<size_t>(fy) * static_cast<size_t>(_layerSize.width) + static_cast<size_t>(fx);
    if (index >= _tiles.size()) return 0;
    const uint32_t gid = _tiles[index];
    if (flags) *flags = static_cast<TMXTileFlags>(gid & kTMXFlipedAll);
    return gid & kTMXFlippedMask;
}

Value TMXLayer::getProperty(const std::string& propertyName) const {
    auto it = _properties.find(propertyName);
    return it == _properties.end() ? Value() : it->second;
}

}  // namespace experimental
}  // namespace cocos2d
