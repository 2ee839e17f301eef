// Tile-map layers.
#include "2d/TMXLayer.h"

#include "base/Director.h"
#include "platform/FileUtils.h"
#include "renderer/TextureCache.h"

#include <cmath>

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
    // The tile set's image is optional here: the tiles are kept even when it cannot be read.
    Texture2D* texture = nullptr;
    if (tilesetInfo && !tilesetInfo->sourceImage.empty() &&
        FileUtils::getInstance()->isFileExist(tilesetInfo->sourceImage))
        texture = Director::getInstance()->getTextureCache()->addImage(tilesetInfo->sourceImage);
    if (!initWithTexture(texture)) return false;
    if (tilesetInfo) _tileSet = *tilesetInfo;
    _layerName = layerInfo.name;
    _layerSize = layerInfo.layerSize;
    _mapTileSize = mapTileSize;
    _properties = layerInfo.properties;
    setVisible(layerInfo.visible);
    setOpacity(layerInfo.opacity);
    setName(layerInfo.name);
    const size_t count = static_cast<size_t>(_layerSize.width) * static_cast<size_t>(_layerSize.height);
    _tiles.reset(new uint32_t[count]());
    for (size_t i = 0; i < count && i < layerInfo.tiles.size(); ++i)
        _tiles[i] = layerInfo.tiles[i];
    // The offset is in pixels with y down; the layer's position has y up.
    setPosition(Vec2(layerInfo.offset.x, -layerInfo.offset.y));
    setContentSize(Size(_layerSize.width * mapTileSize.width, _layerSize.height * mapTileSize.height));
    return true;
}

uint32_t TMXLayer::getTileGIDAt(const Vec2& tileCoordinate, TMXTileFlags* flags) const {
    if (flags) *flags = static_cast<TMXTileFlags>(0);
    const float fx = std::floor(tileCoordinate.x), fy = std::floor(tileCoordinate.y);
    if (!_tiles || !(fx >= 0.0f) || !(fy >= 0.0f) || fx >= _layerSize.width || fy >= _layerSize.height)
        return 0;
    const size_t index =
        static_cast<size_t>(fy) * static_cast<size_t>(_layerSize.width) + static_cast<size_t>(fx);
    const uint32_t gid = _tiles[index];
    if (flags) *flags = static_cast<TMXTileFlags>(gid & kTMXFlipedAll);
    return gid & kTMXFlippedMask;
}

void TMXLayer::setTiles(uint32_t* tiles) {
    _tiles.reset(tiles);
    _drawing.invalidate();
}

void TMXLayer::draw(Renderer* renderer, const Mat4& transform, uint32_t /*flags*/) {
    _drawing.queue(renderer, transform, _tiles.get(), _layerSize, _mapTileSize, _tileSet, _texture,
                   Color4B(_displayedColor, _displayedOpacity), getGlobalZOrder(), this);
}

Value TMXLayer::getProperty(const std::string& propertyName) const {
    auto it = _properties.find(propertyName);
    return it == _properties.end() ? Value() : it->second;
}

}  // namespace cocos2d
