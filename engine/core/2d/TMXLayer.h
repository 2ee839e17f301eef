// TMXLayer: one layer of a tile map as a sprite batch of its tile set's image, with its gids (flags in the
// top three bits) by tile position and its properties; its tiles draw from the tile set's picture.
#pragma once

#include "2d/SpriteBatchNode.h"
#include "2d/TMXLayerBase.h"

#include <cstdint>

namespace cocos2d {

class TMXLayer : public TMXLayerBase<SpriteBatchNode> {
public:
    // A layer of the given tile set (may be null) with a copy of the layer's tiles.
    static TMXLayer* create(const TMXTilesetInfo* tilesetInfo, const TMXLayerInfo& layerInfo,
                            const Size& mapTileSize);

    TMXLayer() = default;
    bool initWithTilesetInfo(const TMXTilesetInfo* tilesetInfo, const TMXLayerInfo& layerInfo,
                             const Size& mapTileSize);

    // Takes the array (made with new[], at least width × height ids) and frees the one it replaces.
    void setTiles(uint32_t* tiles);

    // The tiles in the layer's colour and opacity.
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
};

}  // namespace cocos2d
