// Encodes RGBA pixels as a PNG file in memory: one IHDR, one IDAT (no row filters), IEND.
#include "platform/PngEncoder.h"

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace cocos2d {
namespace detail {

namespace {
void putBigEndian32(std::string& out, uint32_t value) {
    const char bytes[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                           static_cast<char>(value >> 8), static_cast<char>(value)};
    out.append(bytes, 4);
}

void putChunk(std::string& out, const char type[5], const std::string& data) {
    putBigEndian32(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.append(type, 4);
    out.append(data);
    uLong crc = crc32(0L, Z_NULL, 0);
    crc =
        crc32(crc, reinterpret_cast<const Bytef*>(out.data() + start), static_cast<uInt>(out.size() - start));
    putBigEndian32(out, static_cast<uint32_t>(crc));
}
}  // namespace

std::string encodePngRgba(int width, int height, const unsigned char* rgba) {
    if (!rgba || width < 1 || height < 1 || width > 16384 || height > 16384) return "";
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    // Every row starts with its filter type, 0 (none).
    std::vector<unsigned char> raw((rowBytes + 1) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        unsigned char* row = raw.data() + static_cast<size_t>(y) * (rowBytes + 1);
        row[0] = 0;
        std::memcpy(row + 1, rgba + static_cast<size_t>(y) * rowBytes, rowBytes);
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(&packed[0]), &packedSize, raw.data(),
                  static_cast<uLong>(raw.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
        return "";
    packed.resize(packedSize);

    std::string header;
    putBigEndian32(header, static_cast<uint32_t>(width));
    putBigEndian32(header, static_cast<uint32_t>(height));
    header += '\x08';        // bit depth
    header += '\x06';        // colour type: RGBA
    header.append(3, '\0');  // deflate, adaptive filtering, no interlace

    std::string png("\x89PNG\r\n\x1a\n", 8);
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", packed);
    putChunk(png, "IEND", std::string());
    return png;
}

}  // namespace detail
}  // namespace cocos2d
