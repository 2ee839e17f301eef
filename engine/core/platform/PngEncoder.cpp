// Encodes RGBA pixels as a PNG file in memory through libpng's simplified writer.
#include "platform/PngEncoder.h"

#include <png.h>

#include <cstring>

namespace cocos2d {
namespace detail {

std::string encodePngRgba(int width, int height, const unsigned char* rgba) {
    if (!rgba || width < 1 || height < 1 || width > 16384 || height > 16384) return "";
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // The first call only measures; the second writes into a buffer of that size.
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba, 0, nullptr) || size == 0) {
        png_image_free(&image);
        return "";
    }
    std::string png(size, '\0');
    if (!png_image_write_to_memory(&image, &png[0], &size, 0, rgba, 0, nullptr)) {
        png_image_free(&image);
        return "";
    }
    png.resize(size);
    return png;
}

}  // namespace detail
}  // namespace cocos2d
