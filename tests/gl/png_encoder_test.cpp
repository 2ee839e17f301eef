// The PNG encoder: what it writes reads back as the same pixels, alpha included, and unusable input gives "".
#include "platform/Image.h"
#include "platform/PngEncoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using cocos2d::Image;
using cocos2d::detail::encodePngRgba;

// Four sizes from a single pixel to 640 × 480; at 257 × 3 each row is 1028 bytes, and 640 × 480
// gives 1,228,800 bytes in all.
TEST(PngEncoder, PixelsReadBackExactlyWithTheirAlpha) {
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{1, 1}, Case{3, 2}, Case{257, 3}, Case{640, 480}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // Every byte value in every channel, translucent and clear pixels among them.
        std::vector<unsigned char> rgba(static_cast<size_t>(c.width) * c.height * 4);
        for (size_t i = 0; i < rgba.size(); ++i)
            rgba[i] = static_cast<unsigned char>((i * 37 + i / 4 * 11) & 0xFF);
        const std::string png = encodePngRgba(c.width, c.height, rgba.data());
        ASSERT_FALSE(png.empty());
        Image* image = new Image();
        ASSERT_TRUE(image->initWithImageData(reinterpret_cast<const unsigned char*>(png.data()),
                                             static_cast<ssize_t>(png.size())));
        EXPECT_EQ(image->getWidth(), c.width);
        EXPECT_EQ(image->getHeight(), c.height);
        // A length of width × height × 4 shows that the image came back as four bytes per pixel,
        // which the byte-for-byte comparison below relies on to stay inside the decoded buffer.
        ASSERT_EQ(image->getDataLen(), static_cast<ssize_t>(rgba.size()));
        EXPECT_EQ(std::vector<unsigned char>(image->getData(), image->getData() + rgba.size()), rgba);
        image->release();
    }
}

TEST(PngEncoder, UnusableInputGivesNothing) {
    const std::vector<unsigned char> pixel(4, 200);
    struct Case {
        int width, height;
        const unsigned char* rgba;
    };
    // The cases are a null pixel pointer, a zero width, a negative height, and 16385 in one
    // dimension or the other; the buffer holds one four-byte pixel.
    for (const Case c : {Case{1, 1, nullptr}, Case{0, 1, pixel.data()}, Case{1, -1, pixel.data()},
                         Case{16385, 1, pixel.data()}, Case{1, 16385, pixel.data()}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_EQ(encodePngRgba(c.width, c.height, c.rgba), "");
    }
}

}  // namespace
