// The drawing of a tile map layer: one quad per tile cut from its tile set's picture, made again only when
// the tiles, the picture or the colour change, queued in commands of at most 16,383 quads each.
#pragma once

#include "2d/TMXMapInfo.h"
#include "base/Types.h"
#include "math/Mat4.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace cocos2d {

class Ref;
class Renderer;
class Texture2D;
class TrianglesCommand;

// The tile set's picture through the texture cache (not retained); null without a tile set, without a picture
// or when it cannot be read: a layer keeps its tiles without one.
Texture2D* tileSetPicture(const TMXTilesetInfo* tileSet);

class TileDrawing {
public:
    TileDrawing();
    ~TileDrawing();
    TileDrawing(const TileDrawing&) = delete;
    TileDrawing& operator=(const TileDrawing&) = delete;

    // The tiles changed: the quads are made again at the next draw.
    void invalidate() { _dirty = true; }

    // `tiles`: layerSize.width × layerSize.height gids with their flip flags, row by row from the top left;
    // a gid below the tile set's first draws nothing. Each tile's picture stands on its cell's bottom-left
    // corner. Nothing is drawn without a texture.
    void queue(Renderer* renderer, const Mat4& transform, const uint32_t* tiles, const Size& layerSize,
               const Size& mapTileSize, const TMXTilesetInfo& tileSet, Texture2D* texture,
               const Color4B& color, float globalZOrder, Ref* owner);

private:
    void rebuild(const uint32_t* tiles, const Size& layerSize, const Size& mapTileSize,
                 const TMXTilesetInfo& tileSet, Texture2D* texture, const Color4B& color);

    bool _dirty = true;
    Texture2D* _builtFor = nullptr;  // not retained: only compared
    Color4B _builtColor;
    std::vector<V3F_C4B_T2F_Quad> _quads;
    std::vector<std::unique_ptr<TrianglesCommand>> _commands;
};

}  // namespace cocos2d
