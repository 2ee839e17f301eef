// experimental::TMXTiledMap: a node holding the layers of a TMX map as experimental TMXLayer children, read
// by the same loader as the core tile map.
#pragma once

#include "2d/TMXTiledMapBase.h"
#include "2d/experimental/TMXLayer.h"

#include <string>

namespace cocos2d {
namespace experimental {

class TMXTiledMap : public TMXTiledMapBase<TMXLayer> {
public:
    // Null, with a log line, when the file cannot be read as an orthogonal map.
    static TMXTiledMap* create(const std::string& tmxFile);
    // From the text of a map; tile-set images relative to resourcePath.
    static TMXTiledMap* createWithXML(const std::string& tmxString, const std::string& resourcePath);

protected:
    TMXTiledMap() = default;

private:
    static TMXTiledMap* createWithMapInfo(const TMXMapInfo& info);
};

}  // namespace experimental
}  // namespace cocos2d
