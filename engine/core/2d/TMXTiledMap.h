// TMXTiledMap: a node holding the layers of a TMX map as TMXLayer children, with the map's and tiles'
// properties.
#pragma once

#include "2d/TMXLayer.h"
#include "2d/TMXTiledMapBase.h"

#include <string>

namespace cocos2d {

class TMXTiledMap : public TMXTiledMapBase<TMXLayer> {
public:
    // Null, with a log line, when the file cannot be read as an orthogonal map.
    static TMXTiledMap* create(const std::string& tmxFile);
    // From the text of a map; tile-set images relative to resourcePath.
    static TMXTiledMap* createWithXML(const std::string& tmxString, const std::string& resourcePath);

    bool initWithTMXFile(const std::string& tmxFile);
    bool initWithXML(const std::string& tmxString, const std::string& resourcePath);

    // The properties of one tile (a map Value), or a null Value when the tile has none.
    Value getPropertiesForGID(int gid) const;

private:
    bool initWithMapInfo(const TMXMapInfo& info);

    ValueMapIntKey _tileProperties;
};

}  // namespace cocos2d
