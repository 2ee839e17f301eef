// Tile quads: each gid's rectangle in the tile set's picture, flipped by its flags.
#include "2d/TileDrawing.h"

#include "base/Director.h"
#include "platform/FileUtils.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "renderer/TrianglesCommand.h"

#include <algorithm>
#include <utility>

namespace cocos2d {

namespace {

// 16,383 quads per command, so one command's 65,532 vertices keep every vertex index below
// 0x10000.
constexpr std::size_t kQuadsPerCommand = 0x10000 / 4 - 1;

}  // namespace

// Null for a null tile set, an empty image path or a file that does not exist. The cache's texture
// is returned without a retain, so a caller that keeps it must retain it.
Texture2D* tileSetPicture(const TMXTilesetInfo* tileSet) {
    if (!tileSet || tileSet->sourceImage.empty() ||
        !FileUtils::getInstance()->isFileExist(tileSet->sourceImage))
        return nullptr;
    return Director::getInstance()->getTextureCache()->addImage(tileSet->sourceImage);
}

TileDrawing::TileDrawing() = default;
TileDrawing::~TileDrawing() = default;

void TileDrawing::rebuild(const uint32_t* tiles, const Size& layerSize, const Size& mapTileSize,
                          const TMXTilesetInfo& tileSet, Texture2D* texture, const Color4B& color) {
    // The texture and colour are recorded before any early return, so a rebuild that makes nothing
    // (no tiles, no texture, zero sizes) is not repeated each frame until one of them changes.
    _quads.clear();
    _dirty = false;
    _builtFor = texture;
    _builtColor = color;
    if (!tiles || !texture) return;
    const float texW = static_cast<float>(texture->getPixelsWide());
    const float texH = static_cast<float>(texture->getPixelsHigh());
    const float tileW = tileSet.tileSize.width, tileH = tileSet.tileSize.height;
    // Written as negated comparisons so that NaN sizes are rejected too.
    if (!(texW > 0) || !(texH > 0) || !(tileW > 0) || !(tileH > 0)) return;
    const float step = tileW + static_cast<float>(tileSet.spacing);
    // The last tile in a row has no spacing after it, hence the added spacing. Example: texW 256,
    // margin 2, spacing 2, tileW 32 gives step 34 and (256 − 4 + 2) / 34 = 7.47, so 7 columns. At
    // least 1.
    const int columns = std::max(
        1, static_cast<int>((texW - 2.0f * tileSet.margin + static_cast<float>(tileSet.spacing)) / step));
    const int width = static_cast<int>(layerSize.width), height = static_cast<int>(layerSize.height);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const uint32_t raw = tiles[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                                       static_cast<std::size_t>(column)];
            // The mask strips the flip flags; gid 0 is an empty cell.
            const uint32_t gid = raw & kTMXFlippedMask;
            if (gid == 0 || gid < tileSet.firstGid) continue;
            const uint32_t index = gid - tileSet.firstGid;
            const float x =
                tileSet.margin + static_cast<float>(index % static_cast<uint32_t>(columns)) * step;
            const float y = tileSet.margin + static_cast<float>(index / static_cast<uint32_t>(columns)) *
                                                 (tileH + tileSet.spacing);
            // A gid whose rectangle would run past the picture's edge draws nothing.
            if (x + tileW > texW || y + tileH > texH) continue;  // past the picture
            float l = x / texW, r = (x + tileW) / texW, t = y / texH, b = (y + tileH) / texH;
            V3F_C4B_T2F_Quad q;
            // Corners of the picture's rectangle: top-left, top-right, bottom-left, bottom-right.
            Tex2F tl(l, t), tr(r, t), bl(l, b), br(r, b);
            // The diagonal swap comes first, then the horizontal and the vertical; the swaps do
            // not commute, so changing the order changes the result.
            if (raw & kTMXTileDiagonalFlag) std::swap(tr, bl);
            if (raw & kTMXTileHorizontalFlag) {
                std::swap(tl, tr);
                std::swap(bl, br);
            }
            if (raw & kTMXTileVerticalFlag) {
                std::swap(tl, bl);
                std::swap(tr, br);
            }
            q.tl.texCoords = tl;
            q.tr.texCoords = tr;
            q.bl.texCoords = bl;
            q.br.texCoords = br;
            const float left = column * mapTileSize.width;
            // Rows run from the top, y up: with height 10, row 0 sits at 9 × mapTileSize.height
            // and row 9 at 0.
            const float bottom = (height - 1 - row) * mapTileSize.height;
            q.bl.vertices = Vec3(left, bottom, 0.0f);
            // The quad is the tile set's tile size, not the map's, so a larger tile reaches past
            // its cell to the right and upward.
            q.br.vertices = Vec3(left + tileW, bottom, 0.0f);
            q.tl.vertices = Vec3(left, bottom + tileH, 0.0f);
            q.tr.vertices = Vec3(left + tileW, bottom + tileH, 0.0f);
            q.tl.colors = q.tr.colors = q.bl.colors = q.br.colors = color;
            _quads.push_back(q);
        }
    }
    // Rounds up: 0 quads need 0 commands, and 16,384 quads need 2. resize drops commands no longer
    // needed and keeps the others for reuse.
    const std::size_t needed = (_quads.size() + kQuadsPerCommand - 1) / kQuadsPerCommand;
    _commands.resize(needed);
    for (std::size_t i = 0; i < needed; ++i) {
        if (!_commands[i]) _commands[i].reset(new TrianglesCommand());
        const std::size_t first = i * kQuadsPerCommand;
        // Each command points into _quads, so these pointers stay valid only until the next
        // rebuild, which sets them again.
        _commands[i]->setQuads(_quads.data() + first, std::min(kQuadsPerCommand, _quads.size() - first));
    }
}

void TileDrawing::queue(Renderer* renderer, const Mat4& transform, const uint32_t* tiles,
                        const Size& layerSize, const Size& mapTileSize, const TMXTilesetInfo& tileSet,
                        Texture2D* texture, const Color4B& color, float globalZOrder, Ref* owner) {
    if (!renderer) return;
    // Rebuilds after invalidate() or when the texture or colour differs from the last build.
    if (_dirty || texture != _builtFor || color != _builtColor)
        rebuild(tiles, layerSize, mapTileSize, tileSet, texture, color);
    if (_quads.empty()) return;
    // Every command is initialised again on each queue, so the current z order, texture and
    // transform apply.
    for (auto& command : _commands) {
        command->init(globalZOrder, texture, BlendFunc::ALPHA_NON_PREMULTIPLIED, transform);
        command->setOwner(owner);
        renderer->addCommand(command.get());
    }
}

}  // namespace cocos2d
