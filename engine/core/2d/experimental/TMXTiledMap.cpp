// The experimental tile map.
#include "2d/experimental/TMXTiledMap.h"

#include "base/Autoreleased.h"

namespace cocos2d {
namespace experimental {

TMXTiledMap* TMXTiledMap::create(const std::string& tmxFile) {
    TMXMapInfo info;
    // The map info is local: createWithMapInfo builds the map from it during this call.
    return info.initWithTMXFile(tmxFile) ? createWithMapInfo(info) : nullptr;
}

TMXTiledMap* TMXTiledMap::createWithXML(const std::string& tmxString, const std::string& resourcePath) {
    TMXMapInfo info;
    return info.initWithXML(tmxString, resourcePath) ? createWithMapInfo(info) : nullptr;
}

TMXTiledMap* TMXTiledMap::createWithMapInfo(const TMXMapInfo& info) {
    // When buildWithMapInfo fails, the map is deleted and null is returned.
    return autoreleasedIfInit(new TMXTiledMap(), &TMXTiledMap::buildWithMapInfo, info);
}

}  // namespace experimental
}  // namespace cocos2d
