// MD5 digests against the RFC 1321 test suite, fed whole, in uneven pieces and from a file.
#include "ScratchFolder.h"
#include "WholeFiles.h"

#include "base/Md5.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

using namespace cocos2d;

namespace {

const struct {
    std::string message;
    const char* digest;
} kSuite[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

TEST(Md5, DigestsMatchTheReferenceSuiteHoweverTheBytesArrive) {
    for (const auto& c : kSuite) {
        EXPECT_EQ(md5Hex(c.message), c.digest) << '"' << c.message << '"';
        // Pieces of 1, 2, 3 ... bytes cross the 64-byte blocks at every offset.
        Md5 md5;
        for (std::size_t at = 0, piece = 1; at < c.message.size(); at += piece, ++piece)
            md5.update(c.message.data() + at, std::min(piece, c.message.size() - at));
        EXPECT_EQ(md5.finishHex(), c.digest) << "in pieces: \"" << c.message << '"';
        // The object starts again after a digest.
        md5.update("abc", 3);
        EXPECT_EQ(md5.finishHex(), "900150983cd24fb0d6963f7d28e17f72");
    }
}

TEST(Md5, FilesAreDigestedWholeAndACancelledOrMissingFileGivesNone) {
    ScratchFolder folder("md5");
    // Larger than one read block, so the file is digested in several.
    std::string bytes;
    for (int i = 0; bytes.size() < 200000; ++i)
        bytes += std::to_string(i);
    ASSERT_TRUE(writeFile(folder / "big", bytes));
    std::string hex;
    ASSERT_TRUE(md5HexOfFile(folder / "big", hex));
    EXPECT_EQ(hex, md5Hex(bytes));

    std::atomic<bool> cancelled{true};
    hex = "unchanged";
    EXPECT_FALSE(md5HexOfFile(folder / "big", hex, &cancelled));
    EXPECT_FALSE(md5HexOfFile(folder / "missing", hex));
    EXPECT_EQ(hex, "unchanged");
}

}  // namespace
