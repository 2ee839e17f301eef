// experimental::TMXLayer: one layer of a tile map as a plain node, with its gids (flags in the top three
// bits) by tile position and its properties; its tiles draw from the tile set's picture.
#pragma once

#include "2d/Node.h"
#include "2d/TMXLayerBase.h"

namespace cocos2d {

class Texture2D;

namespace experimental {

class TMXLayer : public TMXLayerBase<Node> {
public:
    // A layer of the given tile set (may be null) with a copy of the layer's tiles.
    static TMXLayer* create(const TMXTilesetInfo* tilesetInfo, const TMXLayerInfo& layerInfo,
                            const Size& mapTileSize);

    ~TMXLayer() override;
    // The tiles in the layer's colour and opacity.
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    TMXLayer() = default;
    bool initWithTilesetInfo(const TMXTilesetInfo* tilesetInfo, const TMXLayerInfo& layerInfo,
                             const Size& mapTileSize);

private:
    Texture2D* _texture = nullptr;  // the tile set's picture, retained; null when it cannot be read
};

}  // namespace experimental
}  // namespace cocos2d
