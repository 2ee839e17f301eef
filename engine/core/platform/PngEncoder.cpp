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
    // Written once into room for the largest file these pixels can make: measuring first would compress the
    // whole picture twice.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::string png(size, '\0');
    if (!png_image_write_to_memory(&image, &png[0], &size, 0, rgba, 0, nullptr)) {
        png_image_free(&image);
        return "";
    }
    png.resize(size);
    png.shrink_to_fit();  // a clipboard keeps the file for as long as it offers it
    return png;
}

}  // namespace detail
}  // namespace cocos2d
