// The PNG decoder: colour types to RGBA rows, files through the search list, and the inputs it must refuse.
#include "LogCapture.h"

#include "platform/FileUtils.h"
#include "platform/Image.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace cocos2d;

namespace {

using Bytes = std::vector<unsigned char>;

// Encodes pixels with libpng's own writer, so the decoder is checked against an independent encoder.
Bytes encodeWithLibpng(int width, int height, png_uint_32 format, const Bytes& pixels) {
    // The simplified libpng API expects a zeroed png_image with its version set; width, height and
    // format are the only other fields the writer reads here.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    png_alloc_size_t size = 0;
    // The first call passes a null buffer, so libpng only measures: it stores the byte count it
    // needs in size. A row stride of 0 means rows are packed at width times channels, and the null
    // colormap suits these non-palette formats.
    EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr));
    Bytes out(size);
    // The second call writes into a buffer of the measured size, and size is updated to the count
    // actually written, so the resize below trims any slack.
    EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr));
    out.resize(size);
    return out;
}

// Writes the most significant byte first, as PNG lengths and CRCs require; for example, 13 becomes
// 00 00 00 0D.
void appendBigEndian(Bytes& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(value >> shift));
}

// Lays out a PNG chunk as a 4-byte body length, a 4-byte type, the body, then a CRC-32 over type
// and body but not the length. typeAt is taken before the type goes in so the CRC can start there.
// An empty IEND comes to 12 bytes.
void appendChunk(Bytes& out, const char* type, const Bytes& body) {
    appendBigEndian(out, static_cast<uint32_t>(body.size()));
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(4 + body.size()));
    appendBigEndian(out, static_cast<uint32_t>(crc));
}

// An 8-bit RGBA PNG put together by hand, so the header may declare any size; `rows` is the raw scanline
// data (a filter byte per row) and is deflated as given.
Bytes handMadePng(uint32_t width, uint32_t height, const Bytes& rows) {
    // The 8-byte PNG signature, which a decoder checks before it reads any chunk.
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes ihdr;
    appendBigEndian(ihdr, width);
    appendBigEndian(ihdr, height);
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // depth 8, RGBA, deflate, no filter method, not interlaced
    appendChunk(png, "IHDR", ihdr);
    // compressBound gives zlib's worst-case output size. compress writes a zlib stream, which is
    // the form IDAT carries, and lowers packedSize to the real length before the resize.
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    Bytes packed(packedSize);
    EXPECT_EQ(compress(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size())), Z_OK);
    packed.resize(packedSize);
    appendChunk(png, "IDAT", packed);
    appendChunk(png, "IEND", {});
    return png;
}

// Holds one Image for a scope and calls release() when the scope ends, so the image is also let go
// when an ASSERT returns early from a loop pass.
struct ImageHolder {
    Image* image = new Image();
    ~ImageHolder() { image->release(); }
};

// The process ID in the name keeps concurrent test runs from sharing a file, for example
// image_test_1234_search.png. Callers remove the file themselves.
std::string writeTempFile(const std::string& name, const Bytes& bytes) {
    const auto path =
        std::filesystem::temp_directory_path() / ("image_test_" + std::to_string(::getpid()) + name);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before its path is returned.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

// The second pixel has alpha 128 and the third alpha 0. Because tests expect these bytes back
// unchanged, the decoder must not premultiply colour by alpha.
const Bytes kRgbaPixels = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 255};  // 2 × 2

// Every colour type must come out as 4 bytes per pixel, first row first. RGB gains alpha 255, a
// gray value is copied into R, G and B, and gray+alpha keeps its alpha. hasAlpha is expected only
// for formats that store alpha, even though the output is RGBA in every case.
TEST(ImageTest, DecodesEveryColourTypeToRgbaRowsTopDown) {
    struct Row {
        const char* name;
        png_uint_32 format;
        Bytes pixels;    // as written, 2 × 2
        Bytes expected;  // RGBA
        bool alpha;
    };
    const Row rows[] = {
        {"rgba", PNG_FORMAT_RGBA, kRgbaPixels, kRgbaPixels, true},
        {"rgb",
         PNG_FORMAT_RGB,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 250, 251, 252},
         {1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255, 250, 251, 252, 255},
         false},
        {"gray",
         PNG_FORMAT_GRAY,
         {0, 100, 200, 255},
         {0, 0, 0, 255, 100, 100, 100, 255, 200, 200, 200, 255, 255, 255, 255, 255},
         false},
        {"gray+alpha",
         PNG_FORMAT_GA,
         {50, 0, 60, 255, 70, 1, 80, 254},
         {50, 50, 50, 0, 60, 60, 60, 255, 70, 70, 70, 1, 80, 80, 80, 254},
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Bytes png = encodeWithLibpng(2, 2, row.format, row.pixels);
        ImageHolder h;
        ASSERT_TRUE(h.image->initWithImageData(png.data(), static_cast<ssize_t>(png.size())));
        EXPECT_EQ(h.image->getWidth(), 2);
        EXPECT_EQ(h.image->getHeight(), 2);
        EXPECT_EQ(h.image->hasAlpha(), row.alpha);
        EXPECT_EQ(h.image->getFileType(), Image::Format::PNG);
        // 2 × 2 pixels × 4 bytes = 16. This check is an ASSERT so the comparison below never reads
        // 16 bytes from a shorter buffer.
        ASSERT_EQ(h.image->getDataLen(), 16);
        EXPECT_EQ(Bytes(h.image->getData(), h.image->getData() + 16), row.expected);
    }
}

TEST(ImageTest, ReadsFilesByFullPathAndThroughTheSearchList) {
    const Bytes png = encodeWithLibpng(2, 2, PNG_FORMAT_RGBA, kRgbaPixels);
    const std::string path = writeTempFile("_search.png", png);
    const std::filesystem::path file(path);
    FileUtils* files = FileUtils::getInstance();
    // The search list belongs to the FileUtils singleton, so it is saved here and put back near
    // the end for the tests that follow.
    const auto savedPaths = files->getSearchPaths();
    // The folder goes in at the front, so the bare file name resolves there before any other
    // entry. Both names must then report the same resolved full path.
    files->addSearchPath(file.parent_path().string(), true);

    for (const std::string& name : {path, file.filename().string()}) {
        SCOPED_TRACE(name);
        ImageHolder h;
        ASSERT_TRUE(h.image->initWithImageFile(name));
        EXPECT_EQ(h.image->getFilePath(), path);
        EXPECT_EQ(Bytes(h.image->getData(), h.image->getData() + h.image->getDataLen()), kRgbaPixels);
    }
    // A name that does not resolve and an empty name both fail and leave the image without data.
    ImageHolder missing;
    EXPECT_FALSE(missing.image->initWithImageFile(path + ".absent"));
    EXPECT_FALSE(missing.image->initWithImageFile(""));
    EXPECT_EQ(missing.image->getData(), nullptr);

    files->setSearchPaths(savedPaths);
    std::filesystem::remove(path);
}

// Each pass first decodes a good image. That shows a failed init also clears the earlier result:
// no data, no size, no dimensions, and UNKNOWN format.
TEST(ImageTest, RefusesBrokenAndForeignDataAndEmptiesTheImage) {
    const Bytes good = encodeWithLibpng(2, 2, PNG_FORMAT_RGBA, kRgbaPixels);
    Bytes damaged = good;
    // IEND takes the last 12 bytes and the IDAT CRC the 4 before them, so offset 20 from the end
    // falls in the IDAT body, not in a chunk CRC.
    damaged[good.size() - 20] ^= 0xff;  // inside the compressed data, so its check no longer holds
    struct Row {
        const char* name;
        Bytes bytes;
    };
    // The zero-width row declares width 0 in its header, and its data is one filter byte for one
    // empty row.
    const Row rows[] = {
        {"empty", {}},
        {"signature only", Bytes(good.begin(), good.begin() + 8)},
        {"cut in the header", Bytes(good.begin(), good.begin() + 20)},
        {"cut in the image data", Bytes(good.begin(), good.end() - 20)},
        {"damaged image data", damaged},
        {"JPEG", {0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1}},
        {"BMP", {'B', 'M', 0x46, 0, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0, 0x28, 0}},
        {"text", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}},
        {"zero width", handMadePng(0, 1, {0})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ImageHolder h;
        ASSERT_TRUE(h.image->initWithImageData(good.data(), static_cast<ssize_t>(good.size())));
        EXPECT_FALSE(h.image->initWithImageData(row.bytes.data(), static_cast<ssize_t>(row.bytes.size())));
        EXPECT_EQ(h.image->getData(), nullptr);
        EXPECT_EQ(h.image->getDataLen(), 0);
        EXPECT_EQ(h.image->getWidth(), 0);
        EXPECT_EQ(h.image->getHeight(), 0);
        EXPECT_EQ(h.image->getFileType(), Image::Format::UNKNOWN);
    }
    ImageHolder h;
    // A null pointer with a positive length and a negative length must both be refused.
    EXPECT_FALSE(h.image->initWithImageData(nullptr, 100));
    EXPECT_FALSE(h.image->initWithImageData(good.data(), -1));

    // Truncated data read from a file must fail the same way as truncated data passed in memory.
    const std::string truncatedFile = writeTempFile("_cut.png", Bytes(good.begin(), good.end() - 20));
    EXPECT_FALSE(h.image->initWithImageFile(truncatedFile));
    std::filesystem::remove(truncatedFile);
}

TEST(ImageTest, DeclaredSizesPastTheCapsAreRefusedBeforeDecoding) {
    // A row of the widest accepted image decodes; one pixel more on either side, or an area past the pixel
    // cap, is refused from the header alone (the image data there is far too short to be read).
    const uint32_t side = static_cast<uint32_t>(Image::kMaxSide);
    // Each row is one filter byte plus 4 bytes per pixel, and every pixel byte is 7. The last
    // pixel's first byte, at 4 × (side − 1), can only read 7 if the whole row was decoded.
    Bytes wideRow(1 + side * 4, 7);
    wideRow[0] = 0;  // filter: none
    const Bytes widest = handMadePng(side, 1, wideRow);
    ImageHolder h;
    ASSERT_TRUE(h.image->initWithImageData(widest.data(), static_cast<ssize_t>(widest.size())));
    EXPECT_EQ(h.image->getWidth(), Image::kMaxSide);
    EXPECT_EQ(h.image->getData()[4 * (side - 1)], 7);

    struct Row {
        uint32_t width, height;
    };
    // The rows are one past the side cap in each direction, two square areas that must be past the
    // pixel cap, and PNG's largest legal sides, whose product overflows any 32-bit count.
    const Row rows[] = {{side + 1, 1}, {1, side + 1}, {8192, 8192}, {side, side}, {0x7fffffff, 0x7fffffff}};
    // Collects log output. It is cleared at the start of each row so only that row's lines are
    // searched.
    LogCapture log;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.width) + " x " + std::to_string(row.height));
        log.clear();
        // 64 zero bytes are far short of what any of these sizes needs. A decoder that went on to
        // read them would fail on the data, and the check below requires that no "bad PNG data"
        // line was logged.
        const Bytes bomb = handMadePng(row.width, row.height, Bytes(64, 0));
        EXPECT_FALSE(h.image->initWithImageData(bomb.data(), static_cast<ssize_t>(bomb.size())));
        EXPECT_EQ(h.image->getData(), nullptr);
        // Refused for its size (by the cap or by libpng's own header check), not for the short data.
        const std::string lines = log.all();
        EXPECT_EQ(lines.find("bad PNG data"), std::string::npos) << lines;
    }
}

}  // namespace
