// The experimental tile map.
#include "2d/experimental/TMXTiledMap.h"

#include "2d/experimental/TMXLayer.h"

namespace cocos2d {
namespace experimental {

TMXTiledMap* TMXTiledMap::create(const std::string& tmxFile) {
    TMXMapInfo info;
    if (!info.initWithTMXFile(tmxFile)) return nullptr;
    auto* map = new TMXTiledMap();
    if (map->buildWithMapInfo(info)) {
        map->autorelease();
        return map;
    }
    delete map;
    return nullptr;
}

TMXTiledMap* TMXTiledMap::createWithXML(const std::string& tmxString, const std::string& resourcePath) {
    TMXMapInfo info;
    if (!info.initWithXML(tmxString, resourcePath)) return nullptr;
    auto* map = new TMXTiledMap();
    if (map->buildWithMapInfo(info)) {
        map->autorelease();
        return map;
    }
    delete map;
    return nullptr;
}

bool TMXTiledMap::buildWithMapInfo(const TMXMapInfo& info) {
    if (!Node::init()) return false;
    _mapSize = info.getMapSize();
    _tileSize = info.getTileSize();
    _properties = info.getProperties();
    setContentSize(Size(_mapSize.width * _tileSize.width, _mapSize.height * _tileSize.height));
    int z = 0;
    for (const TMXLayerInfo& layerInfo : info.getLayers()) {
        // A layer draws from the tile set of its first non-empty tile.
        const TMXTilesetInfo* tileset = nullptr;
        for (uint32_t gid : layerInfo.tiles)
            if ((tileset = info.tilesetForGID(gid))) break;
        if (TMXLayer* layer = TMXLayer::create(tileset, layerInfo, _tileSize)) addChild(layer, z, z);
        ++z;
    }
    return true;
}

TMXLayer* TMXTiledMap::getLayer(const std::string& layerName) const {
    for (Node* child : _children)
        if (auto* layer = dynamic_cast<TMXLayer*>(child))
            if (layer->getLayerName() == layerName) return layer;
    return nullptr;
}

Value TMXTiledMap::getProperty(const std::string& propertyName) const {
    auto it = _properties.find(propertyName);
    return it == _properties.end() ? Value() : it->second;
}

}  // namespace experimental
}  // namespace cocos2d
