// Terrain: heights from a PNG height map, looked up on the two triangles of each grid cell.
#include "3d/Terrain.h"

#include "base/Autoreleased.h"
#include "base/Log.h"
#include "platform/Image.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {

Terrain* Terrain::create(const TerrainData& data, CrackFixedType fixedType) {
    return autoreleasedIfInit(new Terrain(), &Terrain::initWithData, data, fixedType);
}

bool Terrain::initWithData(const TerrainData& data, CrackFixedType fixedType) {
    // The scale must be positive and finite because getHeight divides world coordinates by it.
    if (!std::isfinite(data._mapHeight) || !std::isfinite(data._mapScale) || data._mapScale <= 0.0f) {
        log("Terrain: the map height and scale must be finite and the scale positive");
        return false;
    }
    // The height map is what a terrain is made of: without one there is nothing to make.
    if (data._heightMapSrc.empty()) {
        log("Terrain: no height map is named");
        return false;
    }
    init();
    _data = data;
    _crackFixedType = fixedType;
    auto* image = new Image();
    bool ok = image->initWithImageFile(data._heightMapSrc);
    // An image needs at least 2 × 2 pixels, since getHeight always looks up a whole cell of four
    // neighbouring pixels.
    if (ok && (image->getWidth() < 2 || image->getHeight() < 2)) ok = false;
    if (ok) {
        _width = image->getWidth();
        _depth = image->getHeight();
        const unsigned char* rgba = image->getData();
        _heights.resize(static_cast<size_t>(_width) * _depth);
        // Only the first byte of each four-byte pixel is read, scaled linearly: with _mapHeight 2,
        // a byte of 255 gives 2 and 128 gives about 1.004.
        for (size_t k = 0; k < _heights.size(); ++k)
            _heights[k] = rgba[4 * k] / 255.0f * data._mapHeight;
    }
    // The image is released whether or not it was usable, so a failed init leaves nothing behind.
    image->release();
    if (!ok) log("Terrain: cannot use the height map \"%s\"", data._heightMapSrc.c_str());
    return ok;
}

// Turns world (x, z) into grid coordinates with the map centred on the origin: for a map 5 pixels
// wide with scale 0.1, x = 0 gives gx = 2 (the middle column) and x = -0.2 gives gx = 0. The cell
// is then picked, with (u, v) as the point's place inside it.
float Terrain::getHeight(float x, float z, Vec3* normal) const {
    if (normal) *normal = Vec3::UNIT_Y;
    if (_heights.empty() || !std::isfinite(x) || !std::isfinite(z)) return 0.0f;
    const float scale = _data._mapScale;
    const float gx = x / scale + (_width - 1) * 0.5f;
    const float gz = z / scale + (_depth - 1) * 0.5f;
    if (gx < 0.0f || gz < 0.0f || gx > _width - 1 || gz > _depth - 1) return 0.0f;
    // Clamped so that a point exactly on the far edge (gx = _width - 1) still uses the last cell,
    // with u = 1.
    int i = std::min(static_cast<int>(gx), _width - 2);
    int j = std::min(static_cast<int>(gz), _depth - 2);
    float u = gx - i, v = gz - j;
    float h00 = heightAt(i, j), h10 = heightAt(i + 1, j), h01 = heightAt(i, j + 1),
          h11 = heightAt(i + 1, j + 1);
    float h;
    Vec3 n;
    // Each cell is split along the diagonal from (i + 1, j) to (i, j + 1).
    if (u + v <= 1.0f) {
        h = h00 + u * (h10 - h00) + v * (h01 - h00);
        // The triangle's normal, up to length: on flat ground it is (0, scale², 0) and so straight
        // up; a rise of d along x tilts it by -scale·d.
        n.set(-scale * (h10 - h00), scale * scale, -scale * (h01 - h00));
    } else {
        // The far triangle is interpolated from its corner at (i + 1, j + 1), so (1 - u) and (1 -
        // v) step back towards the other two corners.
        h = h11 + (1.0f - u) * (h01 - h11) + (1.0f - v) * (h10 - h11);
        n.set(scale * (h01 - h11), scale * scale, scale * (h10 - h11));
    }
    if (normal) *normal = n.getNormalized();
    return h;
}

}  // namespace cocos2d
