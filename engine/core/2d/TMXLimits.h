// Bounds of tile maps: what a map file may ask for, and how much of a layer is drawn at a time.
#pragma once

#include <cstddef>
#include <cstdint>

namespace cocos2d {
namespace tmxlimits {

// What a tile costs for the map's whole life is its gid (4 bytes); the quads are made only for the part in
// view. The gids of every layer of a map together stay within this, so loading a map takes at most a few
// times as much for a moment (the decoded data, the loader's copy, the layers' own).
constexpr std::size_t kMaxGidBytes = std::size_t{256} << 20;
constexpr long kMaxMapTiles = static_cast<long>(kMaxGidBytes / sizeof(uint32_t));
// Tile positions and pixel coordinates stay exact in floats.
constexpr int kMaxLayerSide = 1 << 14;
constexpr int kMaxTileSide = 1 << 14;

// A layer is drawn in square chunks of this many tiles a side: one draw command each (at most 16,383 quads).
constexpr int kChunkSide = 32;
// Chunks drawn at one time (about 110 KiB of vertices each), so a map seen from far away cannot take the
// memory its quads would take whole: beyond this only the middle of the view is drawn. A full-HD view of
// 8-pixel tiles needs 40.
constexpr std::size_t kMaxDrawnChunks = 256;
// Chunks this many chunks beyond the view stay made, so a small scroll back does not make them again.
constexpr int kKeptChunkMargin = 1;

}  // namespace tmxlimits
}  // namespace cocos2d
