// Terrain: a height field from a grey PNG height map, queried for heights and normals.
#pragma once

#include "2d/Node.h"
#include "math/Geometry.h"
#include "math/Vec2.h"
#include "math/Vec3.h"

#include <string>
#include <vector>

namespace cocos2d {

class Terrain : public Node {
public:
    enum class CrackFixedType { SKIRT = 0, INCREASE_LOWER = 1 };

    struct DetailMap {
        std::string _detailMapSrc;
        float _detailMapSize = 0.0f;
    };

    // What a terrain is made from. The height map's pixels are one grid point each, `_mapScale` apart
    // along x and z, centred on the origin; a white pixel stands `_mapHeight` high, a black one at 0. The
    // other fields are kept as given.
    struct TerrainData {
        Size _chunkSize = Size(32, 32);
        std::string _heightMapSrc;
        std::string _alphaMapSrc;
        DetailMap _detailMaps[4];
        float _mapHeight = 2.0f;
        float _mapScale = 0.1f;
        int _detailMapAmount = 0;
        float _skirtHeightRatio = 1.0f;
    };

    // Null, with a log line, when no height map is named, when it cannot be read as an image of at least
    // 2 × 2 pixels, or when the height or scale is not a finite number or the scale is not positive.
    static Terrain* create(const TerrainData& data,
                           CrackFixedType fixedType = CrackFixedType::INCREASE_LOWER);

    // The height of the surface under (x, z); 0 outside the map. The normal, when asked for, is the one of
    // the triangle there (straight up outside the map).
    float getHeight(float x, float z, Vec3* normal = nullptr) const;
    float getHeight(const Vec2& pos, Vec3* normal = nullptr) const { return getHeight(pos.x, pos.y, normal); }

    const TerrainData& getTerrainData() const { return _data; }
    CrackFixedType getCrackFixedType() const { return _crackFixedType; }

protected:
    bool initWithData(const TerrainData& data, CrackFixedType fixedType);
    float heightAt(int i, int j) const { return _heights[static_cast<size_t>(j) * _width + i]; }

    TerrainData _data;
    CrackFixedType _crackFixedType = CrackFixedType::INCREASE_LOWER;
    int _width = 0;
    int _depth = 0;
    std::vector<float> _heights;  // row by row along z
};

}  // namespace cocos2d
