// The experimental tile map.
#include "2d/experimental/TMXTiledMap.h"

namespace cocos2d {
namespace experimental {

TMXTiledMap* TMXTiledMap::create(const std::string& tmxFile) {
    TMXMapInfo info;
    return info.initWithTMXFile(tmxFile) ? createWithMapInfo(info) : nullptr;
}

TMXTiledMap* TMXTiledMap::createWithXML(const std::string& tmxString, const std::string& resourcePath) {
    TMXMapInfo info;
    return info.initWithXML(tmxString, resourcePath) ? createWithMapInfo(info) : nullptr;
}

TMXTiledMap* TMXTiledMap::createWithMapInfo(const TMXMapInfo& info) {
    auto* map = new TMXTiledMap();
    if (map->buildWithMapInfo(info)) {
        map->autorelease();
        return map;
    }
    delete map;
    return nullptr;
}

}  // namespace experimental
}  // namespace cocos2d
