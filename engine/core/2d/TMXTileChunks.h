// TMXTileChunks: a tile-map layer drawn in square chunks of tiles, each made into quads only while it is in
// view and forgotten once it is far out of view, so a large layer costs its gids and not a quad per tile.
#pragma once

#include "2d/TMXMapInfo.h"
#include "base/Types.h"
#include "math/Mat4.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace cocos2d {

class Ref;
class Renderer;
class Texture2D;
class TrianglesCommand;

// The tile set's picture through the texture cache (not retained); null without a tile set, without a picture
// or when it cannot be read: a layer keeps its tiles without one.
Texture2D* tileSetPicture(const TMXTilesetInfo* tileSet);

class TMXTileChunks {
public:
    TMXTileChunks();
    ~TMXTileChunks();
    TMXTileChunks(const TMXTileChunks&) = delete;
    TMXTileChunks& operator=(const TMXTileChunks&) = delete;

    // Every tile may have changed: chunks are made again when next drawn.
    void invalidate() { ++_generation; }
    // One tile changed: its chunk, when it is made, is made again when next drawn.
    void invalidateTile(std::size_t column, std::size_t row);

    // Queues the chunks in view. `tiles`: layerSize.width × layerSize.height gids with their flip flags, row
    // by row from the top left; a gid below the tile set's first draws nothing. Each tile's picture stands on
    // its cell's bottom-left corner. Nothing is drawn without a texture. The view is the frame's projection
    // of the layer's plane through `transform`.
    void queue(Renderer* renderer, const Mat4& transform, const uint32_t* tiles, const Size& layerSize,
               const Size& mapTileSize, const TMXTilesetInfo& tileSet, Texture2D* texture,
               const Color4B& color, float globalZOrder, Ref* owner);

    // The quads held by the chunks made so far.
    std::size_t getBuiltQuadCount() const;
    // Every quad made so far, those of chunks made again or forgotten since included: what drawing has cost.
    std::size_t getTotalBuiltQuadCount() const { return _totalBuiltQuads; }

private:
    struct Chunk {
        unsigned generation = 0;
        bool dirty = true;
        long long queuedFrame = -1;  // the frame whose renderer holds its command; -1 for none
        std::size_t quads = 0;
        std::unique_ptr<TrianglesCommand> command;  // made with the first quad
    };
    struct Geometry;

    void build(Chunk& chunk, long chunkColumn, long chunkRow, const uint32_t* tiles,
               const Geometry& geometry);

    std::unordered_map<uint64_t, Chunk> _chunks;
    unsigned _generation = 0;        // a chunk built under another generation is made again
    Texture2D* _builtFor = nullptr;  // not retained: only compared
    Color4B _builtColor;
    bool _toldTooMuchInView = false;
    std::size_t _totalBuiltQuads = 0;
    std::vector<V3F_C4B_T2F_Quad> _scratch;
};

}  // namespace cocos2d
