// Tile chunks: the part of a layer in view, each chunk's quads cut from the tile set's picture and flipped by
// their flags, and the chunks kept from frame to frame.
#include "2d/TMXTileChunks.h"

#include "2d/TMXLimits.h"
#include "base/Director.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "renderer/TrianglesCommand.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace cocos2d {

using tmxlimits::kChunkSide;

static_assert(kChunkSide * kChunkSide <= 0x10000 / 4 - 1, "a chunk's quads must fit one draw command");

// What every quad shares: the layer's size and the picture's layout.
struct TMXTileChunks::Geometry {
    long width = 0, height = 0;  // in tiles
    float cellW = 0, cellH = 0;  // the map's tile size
    float texW = 0, texH = 0;
    float tileW = 0, tileH = 0;  // the tile set's tile size
    float stepX = 0, stepY = 0;
    float margin = 0;
    uint32_t firstGid = 0;
    uint32_t columns = 1;  // tiles in a row of the picture
    Color4B color;
};

namespace {

uint64_t chunkKey(long column, long row) {
    return static_cast<uint64_t>(static_cast<uint32_t>(row)) << 32 | static_cast<uint32_t>(column);
}

// Inclusive; empty when first > last.
struct Span {
    long first = 0, last = -1;
    bool empty() const { return first > last; }
    long size() const { return empty() ? 0 : last - first + 1; }
};

enum class View { Nothing, Box, Everything };

// What of the layer's plane (z = 0) the clip square shows, as a box in layer coordinates {x0, y0, x1, y1}
// written only for View::Box. Everything when the horizon is in view (the edges of the view then meet the
// plane behind the eye).
View visibleBox(const Mat4& clipFromLayer, double box[4]) {
    const float* m = clipFromLayer.m;
    // On the plane, clip (X, Y, W) = H (x, y, 1).
    const double h[3][3] = {{m[0], m[4], m[12]}, {m[1], m[5], m[13]}, {m[3], m[7], m[15]}};
    double inv[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            // The adjugate: cofactor of (c, r).
            const int r1 = (c + 1) % 3, r2 = (c + 2) % 3, c1 = (r + 1) % 3, c2 = (r + 2) % 3;
            inv[r][c] = h[r1][c1] * h[r2][c2] - h[r1][c2] * h[r2][c1];
        }
    const double det = h[0][0] * inv[0][0] + h[0][1] * inv[1][0] + h[0][2] * inv[2][0];
    // A plane seen edge-on (or scaled to nothing) shows nothing.
    if (!(std::fabs(det) > 0.0) || !std::isfinite(det)) return View::Nothing;
    double seen[4] = {INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (double X : {-1.0, 1.0})
        for (double Y : {-1.0, 1.0}) {
            double p[3];
            for (int r = 0; r < 3; ++r)
                p[r] = (inv[r][0] * X + inv[r][1] * Y + inv[r][2]) / det;
            // p = (x, y, 1) / W: the corner's ray meets the plane in front of the eye only when W > 0.
            if (!(p[2] > 0.0)) return View::Everything;
            const double x = p[0] / p[2], y = p[1] / p[2];
            seen[0] = std::min(seen[0], x);
            seen[1] = std::min(seen[1], y);
            seen[2] = std::max(seen[2], x);
            seen[3] = std::max(seen[3], y);
        }
    std::copy(seen, seen + 4, box);
    return View::Box;
}

// Cells (of size `cell`, counted from 0 at coordinate 0) whose picture, `picture` long from the cell's start,
// meets [from, to], among `count`.
Span cellsMeeting(double from, double to, double cell, double picture, long count) {
    const double first = std::max(std::floor((from - picture) / cell), 0.0);
    const double last = std::min(std::floor(to / cell), static_cast<double>(count - 1));
    if (!(first <= last)) return Span{};  // NaN too
    return Span{static_cast<long>(first), static_cast<long>(last)};
}

// The middle of a span, `size` long.
Span middle(const Span& span, long size) {
    const long first = span.first + (span.size() - size) / 2;
    return Span{first, first + size - 1};
}

}  // namespace

Texture2D* tileSetPicture(const TMXTilesetInfo* tileSet) {
    if (!tileSet || tileSet->sourceImage.empty() ||
        !FileUtils::getInstance()->isFileExist(tileSet->sourceImage))
        return nullptr;
    return Director::getInstance()->getTextureCache()->addImage(tileSet->sourceImage);
}

TMXTileChunks::TMXTileChunks() = default;
TMXTileChunks::~TMXTileChunks() = default;

void TMXTileChunks::invalidateTile(std::size_t column, std::size_t row) {
    auto it =
        _chunks.find(chunkKey(static_cast<long>(column / kChunkSide), static_cast<long>(row / kChunkSide)));
    if (it != _chunks.end()) it->second.dirty = true;
}

std::size_t TMXTileChunks::getBuiltQuadCount() const {
    std::size_t quads = 0;
    for (const auto& entry : _chunks)
        quads += entry.second.quads;
    return quads;
}

void TMXTileChunks::build(Chunk& chunk, long chunkColumn, long chunkRow, const uint32_t* tiles,
                          const Geometry& g) {
    _scratch.clear();
    const long lastRow = std::min(g.height, (chunkRow + 1) * kChunkSide);
    const long lastColumn = std::min(g.width, (chunkColumn + 1) * kChunkSide);
    for (long row = chunkRow * kChunkSide; row < lastRow; ++row) {
        for (long column = chunkColumn * kChunkSide; column < lastColumn; ++column) {
            const uint32_t raw = tiles[static_cast<std::size_t>(row) * static_cast<std::size_t>(g.width) +
                                       static_cast<std::size_t>(column)];
            const uint32_t gid = raw & kTMXFlippedMask;
            if (gid == 0 || gid < g.firstGid) continue;
            const uint32_t index = gid - g.firstGid;
            const float x = g.margin + static_cast<float>(index % g.columns) * g.stepX;
            const float y = g.margin + static_cast<float>(index / g.columns) * g.stepY;
            if (x + g.tileW > g.texW || y + g.tileH > g.texH) continue;  // past the picture
            const float l = x / g.texW, r = (x + g.tileW) / g.texW, t = y / g.texH,
                        b = (y + g.tileH) / g.texH;
            V3F_C4B_T2F_Quad q;
            // Corners of the picture's rectangle: top-left, top-right, bottom-left, bottom-right.
            Tex2F tl(l, t), tr(r, t), bl(l, b), br(r, b);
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
            const float left = static_cast<float>(column) * g.cellW;
            const float bottom = static_cast<float>(g.height - 1 - row) * g.cellH;
            q.bl.vertices = Vec3(left, bottom, 0.0f);
            q.br.vertices = Vec3(left + g.tileW, bottom, 0.0f);
            q.tl.vertices = Vec3(left, bottom + g.tileH, 0.0f);
            q.tr.vertices = Vec3(left + g.tileW, bottom + g.tileH, 0.0f);
            q.tl.colors = q.tr.colors = q.bl.colors = q.br.colors = g.color;
            _scratch.push_back(q);
        }
    }
    chunk.quads = _scratch.size();
    _totalBuiltQuads += _scratch.size();
    chunk.generation = _generation;
    chunk.dirty = false;
    if (!_scratch.empty() && !chunk.command) chunk.command.reset(new TrianglesCommand());
    if (chunk.command) chunk.command->setQuads(_scratch.data(), _scratch.size());
}

void TMXTileChunks::queue(Renderer* renderer, const Mat4& transform, const uint32_t* tiles,
                          const Size& layerSize, const Size& mapTileSize, const TMXTilesetInfo& tileSet,
                          Texture2D* texture, const Color4B& color, float globalZOrder, Ref* owner) {
    if (!renderer) return;
    if (texture != _builtFor || color != _builtColor) {
        invalidate();
        _builtFor = texture;
        _builtColor = color;
    }
    Director* director = Director::getInstance();
    const long long frame = director->getTotalFrames();

    Geometry g;
    g.width = static_cast<long>(layerSize.width);
    g.height = static_cast<long>(layerSize.height);
    g.cellW = mapTileSize.width;
    g.cellH = mapTileSize.height;
    g.tileW = tileSet.tileSize.width;
    g.tileH = tileSet.tileSize.height;
    g.color = color;
    Span columns, rows;  // of chunks to draw
    if (tiles && texture && g.width > 0 && g.height > 0 && g.cellW > 0 && g.cellH > 0 && g.tileW > 0 &&
        g.tileH > 0) {
        g.texW = static_cast<float>(texture->getPixelsWide());
        g.texH = static_cast<float>(texture->getPixelsHigh());
        g.stepX = g.tileW + static_cast<float>(tileSet.spacing);
        g.stepY = g.tileH + static_cast<float>(tileSet.spacing);
        g.margin = static_cast<float>(tileSet.margin);
        g.firstGid = tileSet.firstGid;
        g.columns = static_cast<uint32_t>(std::max(
            1, static_cast<int>((g.texW - 2.0f * g.margin + static_cast<float>(tileSet.spacing)) / g.stepX)));

        // The whole layer unless less of it is in view.
        double box[4] = {0.0, 0.0, g.width * static_cast<double>(g.cellW),
                         g.height * static_cast<double>(g.cellH)};
        const View view =
            g.texW > 0 && g.texH > 0
                ? visibleBox(director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION) * transform, box)
                : View::Nothing;
        if (view != View::Nothing) {
            const Span tileColumns = cellsMeeting(box[0], box[2], g.cellW, g.tileW, g.width);
            // Rows count from the top; the plane's y from the bottom.
            const Span up = cellsMeeting(box[1], box[3], g.cellH, g.tileH, g.height);
            if (!tileColumns.empty() && !up.empty()) {
                columns = Span{tileColumns.first / kChunkSide, tileColumns.last / kChunkSide};
                rows = Span{(g.height - 1 - up.last) / kChunkSide, (g.height - 1 - up.first) / kChunkSide};
            }
        }
        const long inView = columns.size() * rows.size();
        if (inView > static_cast<long>(tmxlimits::kMaxDrawnChunks)) {
            if (!_toldTooMuchInView)
                log("TMX layer: %ld chunks of %d × %d tiles are in view; only the middle %zu are drawn",
                    inView, kChunkSide, kChunkSide, tmxlimits::kMaxDrawnChunks);
            _toldTooMuchInView = true;
            const double scale = std::sqrt(static_cast<double>(tmxlimits::kMaxDrawnChunks) / inView);
            long across = std::max(1L, static_cast<long>(columns.size() * scale));
            long down = std::max(1L, static_cast<long>(rows.size() * scale));
            while (across * down > static_cast<long>(tmxlimits::kMaxDrawnChunks))
                (across > down ? across : down) -= 1;
            columns = middle(columns, across);
            rows = middle(rows, down);
        }
    }

    // Chunks far out of view go, unless this frame's renderer still holds their command.
    const long m = tmxlimits::kKeptChunkMargin;
    for (auto it = _chunks.begin(); it != _chunks.end();) {
        const long column = static_cast<long>(it->first & 0xFFFFFFFFu);
        const long row = static_cast<long>(it->first >> 32);
        const bool near = !columns.empty() && !rows.empty() && column >= columns.first - m &&
                          column <= columns.last + m && row >= rows.first - m && row <= rows.last + m;
        if (!near && it->second.queuedFrame != frame)
            it = _chunks.erase(it);
        else
            ++it;
    }

    for (long row = rows.first; row <= rows.last; ++row) {
        for (long column = columns.first; column <= columns.last; ++column) {
            Chunk& chunk = _chunks[chunkKey(column, row)];
            if (chunk.dirty || chunk.generation != _generation) build(chunk, column, row, tiles, g);
            if (chunk.quads == 0) continue;
            chunk.command->init(globalZOrder, texture, BlendFunc::ALPHA_NON_PREMULTIPLIED, transform);
            chunk.command->setOwner(owner);
            renderer->addCommand(chunk.command.get());
            chunk.queuedFrame = frame;
        }
    }
}

}  // namespace cocos2d
