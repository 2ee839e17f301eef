// PNG decoding through libpng's simplified reader, with the size caps checked before the pixels are
// allocated.
#include "platform/Image.h"

#include "base/Data.h"
#include "base/Log.h"
#include "platform/FileUtils.h"

#include <png.h>

#include <cstring>

namespace cocos2d {

Image::Image() = default;

Image::~Image() = default;

void Image::clear() {
    _data.clear();
    // clear() alone keeps the allocation; shrinking it releases the pixel memory of the previous
    // image.
    _data.shrink_to_fit();
    _width = 0;
    _height = 0;
    _hasAlpha = false;
    _fileType = Format::UNKNOWN;
}

Image::Format Image::detectFormat(const unsigned char* data, ssize_t dataLen) {
    if (!data || dataLen < 8) return Format::UNKNOWN;
    return png_sig_cmp(data, 0, 8) == 0 ? Format::PNG : Format::UNKNOWN;
}

bool Image::initWithImageFile(const std::string& path) {
    clear();
    _filePath.clear();
    FileUtils* files = FileUtils::getInstance();
    // An empty path skips the lookup; a name the search list cannot resolve also yields "", and
    // both are logged as missing.
    const std::string fullPath = path.empty() ? std::string() : files->fullPathForFilename(path);
    if (fullPath.empty()) {
        log("Image: no file \"%s\"", path.c_str());
        return false;
    }
    const long size = files->getFileSize(fullPath);
    // A negative size means the file could not be read; checking before getDataFromFile keeps a
    // file over kMaxFileBytes from ever being loaded.
    if (size < 0 || size > kMaxFileBytes) {
        log("Image: \"%s\" is unreadable or larger than %lld bytes", fullPath.c_str(),
            static_cast<long long>(kMaxFileBytes));
        return false;
    }
    const Data bytes = files->getDataFromFile(fullPath);
    if (!initWithImageData(bytes.getBytes(), bytes.getSize())) {
        log("Image: cannot decode \"%s\"", fullPath.c_str());
        return false;
    }
    _filePath = fullPath;
    return true;
}

bool Image::initWithImageData(const unsigned char* data, ssize_t dataLen) {
    clear();
    // A PNG result needs at least 8 signature bytes, so dataLen is at least 8 here and the size_t
    // cast below keeps its value.
    if (detectFormat(data, dataLen) != Format::PNG) {
        log("Image: not a PNG image");
        return false;
    }
    if (!decodePng(data, static_cast<size_t>(dataLen))) {
        clear();
        return false;
    }
    _fileType = Format::PNG;
    return true;
}

bool Image::decodePng(const unsigned char* data, size_t dataLen) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, dataLen)) {
        log("Image: bad PNG header: %s", image.message);
        return false;
    }
    // Only the header has been read, so these limits apply to the declared size before any pixel
    // buffer exists.
    const bool sideOk = image.width >= 1 && image.height >= 1 &&
                        image.width <= static_cast<png_uint_32>(kMaxSide) &&
                        image.height <= static_cast<png_uint_32>(kMaxSide);
    // The product is taken in 64 bits: 16384 × 16384 passes the side check but is 268,435,456
    // pixels, above kMaxPixels (33,554,432), and is refused.
    if (!sideOk || static_cast<int64_t>(image.width) * image.height > kMaxPixels) {
        log("Image: PNG of %u x %u is past the size limit", static_cast<unsigned>(image.width),
            static_cast<unsigned>(image.height));
        png_image_free(&image);
        return false;
    }
    // The alpha flag is read from the file's own format before that field is overwritten.
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    // Asking for RGBA makes libpng convert any source layout to 4 bytes a pixel, so a 100 × 50
    // image needs 20,000 bytes.
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    // The reader frees its state itself when it fails.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        log("Image: bad PNG data: %s", image.message);
        return false;
    }
    // Swapping hands the buffer over without a copy; the members change only once decoding has
    // succeeded.
    _data.swap(pixels);
    _width = static_cast<int>(image.width);
    _height = static_cast<int>(image.height);
    _hasAlpha = alpha;
    return true;
}

}  // namespace cocos2d
