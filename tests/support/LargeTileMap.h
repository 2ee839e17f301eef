// One tile map far larger than any view, shared by the tile-map test and its benchmark: a 16384 × 1024 layer
// of 8 × 8 tiles, red (gid 1) and green (gid 2) in a pattern that compresses to a small file and shows a
// tile put one place off.
#pragma once

#include "TmxFixture.h"

#include "platform/PngEncoder.h"

#include <cstdint>
#include <string>
#include <vector>

namespace largemap {

constexpr int kWidth = 16384, kHeight = 1024, kTile = 8;
constexpr uint32_t kRed = 1, kGreen = 2;

// Repeats every 12 columns and 10 rows.
inline uint32_t patternGid(long column, long row) {
    return ((column % 12) < 5) != ((row % 10) < 3) ? kGreen : kRed;
}

inline std::vector<uint32_t> layerGids() {
    std::vector<uint32_t> gids(static_cast<size_t>(kWidth) * kHeight);
    for (long row = 0; row < kHeight; ++row)
        for (long column = 0; column < kWidth; ++column)
            gids[static_cast<size_t>(row) * kWidth + column] = patternGid(column, row);
    return gids;
}

// The tile set "two.png": tile 1 red, tile 2 green.
inline std::string tileSetPng() {
    std::vector<unsigned char> set(16 * 8 * 4, 255);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            unsigned char* p = &set[(y * 16 + x) * 4];
            p[0] = x < 8 ? 255 : 0;
            p[1] = x < 8 ? 0 : 255;
            p[2] = 0;
        }
    return cocos2d::detail::encodePngRgba(16, 8, set.data());
}

// The map's text, its one layer "ground" holding `gids` (base64 of zlib).
inline std::string mapText(const std::vector<uint32_t>& gids) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map orientation=\"orthogonal\" width=\"" +
           std::to_string(kWidth) + "\" height=\"" + std::to_string(kHeight) +
           "\" tilewidth=\"8\" tileheight=\"8\">\n"
           " <tileset firstgid=\"1\" name=\"two\" tilewidth=\"8\" tileheight=\"8\">"
           "<image source=\"two.png\" width=\"16\" height=\"8\"/></tileset>\n"
           " <layer name=\"ground\" width=\"" +
           std::to_string(kWidth) + "\" height=\"" + std::to_string(kHeight) + "\">" +
           tmxtest::dataElement(gids, tmxtest::Encoding::Base64Zlib, kWidth) + "</layer>\n</map>\n";
}

}  // namespace largemap
