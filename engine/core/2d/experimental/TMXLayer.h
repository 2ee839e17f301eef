// experimental::TMXLayer: one layer of a tile map as a plain node, with its gids (flags in the top three
// bits) by tile position and its properties; the tiles are state, not drawn.
#pragma once

#include "2d/Node.h"
#include "2d/TMXLayerBase.h"

namespace cocos2d {
namespace experimental {

class TMXLayer : public TMXLayerBase<Node> {
public:
    // A layer of the given tile set (may be null) with a copy of the layer's tiles.
    static TMXLayer* create(const TMXTilesetInfo* tilesetInfo, const TMXLayerInfo& layerInfo,
                            const Size& mapTileSize);

protected:
    TMXLayer() = default;
    bool initWithTilesetInfo(const TMXTilesetInfo* tilesetInfo, const TMXLayerInfo& layerInfo,
                             const Size& mapTileSize);
};

}  // namespace experimental
}  // namespace cocos2d
