// Encodes RGBA pixels as a PNG file in memory, for handing images to other programs.
#pragma once

#include <string>

namespace cocos2d {
namespace detail {
// width × height pixels, rows top-down, 4 bytes a pixel; "" when the input is unusable or compression fails.
std::string encodePngRgba(int width, int height, const unsigned char* rgba);
}  // namespace detail
}  // namespace cocos2d
