// Tile maps.
#include "2d/TMXTiledMap.h"

#include "base/Autoreleased.h"

namespace cocos2d {

TMXTiledMap* TMXTiledMap::create(const std::string& tmxFile) {
    return autoreleasedIfInit(new TMXTiledMap(), &TMXTiledMap::initWithTMXFile, tmxFile);
}

TMXTiledMap* TMXTiledMap::createWithXML(const std::string& tmxString, const std::string& resourcePath) {
    return autoreleasedIfInit(new TMXTiledMap(), &TMXTiledMap::initWithXML, tmxString, resourcePath);
}

// The loader's info lives only for this call: initWithMapInfo copies the sizes, map properties and
// tile properties out of it, and a map that cannot be read never reaches initWithMapInfo.
bool TMXTiledMap::initWithTMXFile(const std::string& tmxFile) {
    TMXMapInfo info;
    return info.initWithTMXFile(tmxFile) && initWithMapInfo(info);
}

bool TMXTiledMap::initWithXML(const std::string& tmxString, const std::string& resourcePath) {
    TMXMapInfo info;
    return info.initWithXML(tmxString, resourcePath) && initWithMapInfo(info);
}

// Tile properties are copied only once the node and its layers are built, so a failed build leaves
// the node with none.
bool TMXTiledMap::initWithMapInfo(const TMXMapInfo& info) {
    if (!buildWithMapInfo(info)) return false;
    _tileProperties = info.getTileProperties();
    return true;
}

// Keys are gids without flip flags, so a gid that still carries flags finds no entry and yields a
// null Value.
Value TMXTiledMap::getPropertiesForGID(int gid) const {
    auto it = _tileProperties.find(gid);
    return it == _tileProperties.end() ? Value() : it->second;
}

}  // namespace cocos2d
