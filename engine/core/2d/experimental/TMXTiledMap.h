// experimental::TMXTiledMap: a node holding the layers of a TMX map as experimental TMXLayer children, read
// by the same loader as the core tile map.
#pragma once

#include "2d/Node.h"
#include "2d/TMXMapInfo.h"

#include <string>

namespace cocos2d {
namespace experimental {

class TMXLayer;

class TMXTiledMap : public Node {
public:
    // Null, with a log line, when the file cannot be read as an orthogonal map.
    static TMXTiledMap* create(const std::string& tmxFile);
    // From the text of a map; tile-set images relative to resourcePath.
    static TMXTiledMap* createWithXML(const std::string& tmxString, const std::string& resourcePath);

    // The layer of that name, or null.
    TMXLayer* getLayer(const std::string& layerName) const;
    // In tiles and in pixels.
    const Size& getMapSize() const { return _mapSize; }
    const Size& getTileSize() const { return _tileSize; }
    const ValueMap& getProperties() const { return _properties; }
    Value getProperty(const std::string& propertyName) const;

protected:
    TMXTiledMap() = default;
    bool buildWithMapInfo(const TMXMapInfo& info);

    Size _mapSize;
    Size _tileSize;
    ValueMap _properties;
};

}  // namespace experimental
}  // namespace cocos2d
