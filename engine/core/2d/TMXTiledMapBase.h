// TMXTiledMapBase: what every kind of tile map holds: the map's sizes and properties, and one child layer of
// the given layer class for each layer of the map, read by the one TMX loader.
#pragma once

#include "2d/Node.h"
#include "2d/TMXMapInfo.h"

#include <string>

namespace cocos2d {

template <class Layer>
class TMXTiledMapBase : public Node {
public:
    // The layer of that name, or null.
    Layer* getLayer(const std::string& layerName) const {
        for (Node* child : _children)
            if (auto* layer = dynamic_cast<Layer*>(child))
                if (layer->getLayerName() == layerName) return layer;
        return nullptr;
    }
    // In tiles and in pixels.
    const Size& getMapSize() const { return _mapSize; }
    const Size& getTileSize() const { return _tileSize; }
    const ValueMap& getProperties() const { return _properties; }

protected:
    // Initialises the node from what the loader read: the sizes, the properties and the layers in the map's
    // order, each at the z order and tag of its index.
    bool buildWithMapInfo(const TMXMapInfo& info) {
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
            if (Layer* layer = Layer::create(tileset, layerInfo, _tileSize)) addChild(layer, z, z);
            ++z;
        }
        return true;
    }

    Size _mapSize;
    Size _tileSize;
    ValueMap _properties;
};

}  // namespace cocos2d
