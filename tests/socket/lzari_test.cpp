// LZARI: streams of the game-server peer's encoder decode exactly; limits, short and corrupt input are safe.
#include "Socket/LZARI.h"
#include "Socket/LZARIDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Opens in binary mode so no byte is translated. A missing file reads as empty.
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The default limit of 65535 caps the stated length a stream may claim. Larger inputs pass a
// higher limit.
std::vector<std::uint8_t> decode(const std::vector<std::uint8_t>& stream, std::size_t limit = 65535) {
    _LZARI::LZARI coder;
    const std::uint8_t* out = nullptr;
    std::size_t n = 0;
    // The decoded bytes are copied into the returned vector while the coder is still in scope.
    coder.DecompressMemory(stream.data(), stream.size(), out, n, limit);
    return std::vector<std::uint8_t>(out, out + n);
}

std::vector<std::uint8_t> encode(const std::vector<std::uint8_t>& data) {
    _LZARI::LZARI coder;
    const std::uint8_t* out = nullptr;
    std::size_t n = 0;
    coder.CompressMemory(data.data(), data.size(), out, n);
    return std::vector<std::uint8_t>(out, out + n);
}

TEST(Lzari, PeerStreamsDecodeToTheirData) {
    // Each name has a peer-encoded ".lzari" stream and the ".bin" data it must decode to.
    const std::string dir = std::string(HALVORA_SOURCE_DIR) + "/tests/socket/vectors/";
    for (const char* name :
         {"empty", "one_byte", "text_2k", "zeros_4k", "binary_3k", "mixed_65535", "noise_40k"}) {
        SCOPED_TRACE(name);
        std::vector<std::uint8_t> stream = readFile(dir + name + ".lzari");
        std::vector<std::uint8_t> data = readFile(dir + name + ".bin");
        // Every stream carries at least the 4-byte length header, including the empty one.
        ASSERT_GE(stream.size(), 4u);
        EXPECT_EQ(decode(stream), data);
    }
}

// n bytes of lobby-like text (a few letters and spaces), or of noise.
std::vector<std::uint8_t> randomBytes(std::size_t n, std::mt19937& rng, bool text) {
    std::vector<std::uint8_t> bytes(n);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(text ? "lobby table  "[rng() % 13] : rng());
    return bytes;
}

TEST(Lzari, OwnEncoderRoundTripsAlikeAndVariedData) {
    // The fixed seed makes the same inputs appear on every run.
    std::mt19937 rng(7);
    // The 70000 zero bytes exceed the default limit, which is why this test decodes with a limit
    // of 1 << 20.
    std::vector<std::vector<std::uint8_t>> inputs = {{}, {0}, {1, 2, 3}, std::vector<std::uint8_t>(70000, 0)};
    for (std::size_t n : {100u, 4097u, 65535u}) {
        inputs.push_back(randomBytes(n, rng, true));
        inputs.push_back(randomBytes(n, rng, false));
    }
    for (const auto& data : inputs) {
        SCOPED_TRACE(data.size());
        EXPECT_EQ(decode(encode(data), 1 << 20), data);
    }
}

TEST(Lzari, ZeroLengthStreamIsEmptyWithoutFurtherInput) {
    // A header stating length 0 decodes to nothing and reads no further input.
    const std::vector<std::uint8_t> stream = {0, 0, 0, 0};
    EXPECT_TRUE(decode(stream).empty());
}

TEST(Lzari, ShortInputAndOversizeLengthThrowBeforeAllocating) {
    _LZARI::LZARI coder;
    const std::uint8_t* out = nullptr;
    std::size_t n = 0;
    // Three bytes are one short of the length header, which gives "Read Error" with code 1.
    const std::uint8_t three[] = {1, 0, 0};
    try {
        coder.DecompressMemory(three, 3, out, n, 65535);
        FAIL() << "no error";
    } catch (const _LZARI::Error& e) {
        EXPECT_STREQ(e.what(), "Read Error");
        EXPECT_EQ(e.code(), 1);
    }
    // A stated length of 4 GiB with a limit of 65535: refused, nothing allocated (ASan would see it).
    const std::uint8_t huge[] = {0xff, 0xff, 0xff, 0xff, 0x12, 0x34};
    EXPECT_THROW(coder.DecompressMemory(huge, sizeof huge, out, n, 65535), _LZARI::Error);
    // Read little-endian, these bytes state 65536, one over the limit of 65535.
    const std::uint8_t justOver[] = {0x00, 0x00, 0x01, 0x00, 0x12};
    EXPECT_THROW(coder.DecompressMemory(justOver, sizeof justOver, out, n, 65535), _LZARI::Error);
}

TEST(Lzari, TruncatedAndCorruptStreamsStillYieldTheStatedLength) {
    std::vector<std::uint8_t> data(5000);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>("abcab  "[i % 7] + i / 900);
    std::vector<std::uint8_t> stream = encode(data);
    std::vector<std::uint8_t> cut(stream.begin(), stream.begin() + stream.size() / 2);
    // Half a stream still decodes to the full stated 5000 bytes.
    EXPECT_EQ(decode(cut).size(), data.size());
    std::mt19937 rng(3);
    for (int round = 0; round < 50; ++round) {
        std::vector<std::uint8_t> bad = stream;
        for (int k = 0; k < 5; ++k)
            bad[4 + rng() % (bad.size() - 4)] ^= static_cast<std::uint8_t>(1 + rng() % 255);
        EXPECT_EQ(decode(bad).size(), data.size());
    }
}

// The in-memory decoder copies matches many bytes at a time, running past them where the output has room;
// the file mode's ring decoder copies one byte at a time. On any stream, corrupt or not, both give the same
// bytes.
TEST(Lzari, MemoryAndRingDecodingAgreeOnAnyStream) {
    std::mt19937 rng(11);
    std::vector<std::vector<std::uint8_t>> streams;
    for (std::size_t n : {1u, 300u, 5000u, 70000u}) {
        const std::vector<std::uint8_t> text = randomBytes(n, rng, true), zeros(n, 0),
                                        noise = randomBytes(n, rng, false);
        for (const auto* data : {&text, &zeros, &noise}) {
            std::vector<std::uint8_t> stream = encode(*data);
            streams.push_back(stream);
            // Each source yields three streams: clean, with three flipped body bytes, and cut to a
            // third of its body. The header is kept every time.
            for (int k = 0; k < 3 && stream.size() > 4; ++k)
                stream[4 + rng() % (stream.size() - 4)] ^= static_cast<std::uint8_t>(1 + rng() % 255);
            streams.push_back(stream);
            stream.resize(4 + (stream.size() - 4) / 3);
            streams.push_back(stream);
        }
    }
    for (int round = 0; round < 20; ++round) {
        std::vector<std::uint8_t> garbage = randomBytes(4 + rng() % 2000, rng, false);
        // Zeroing bytes 2 and 3 keeps the stated length at or below 65535, within the 1 << 20
        // limit.
        garbage[2] = 0;
        garbage[3] = 0;
        streams.push_back(garbage);
    }
    for (const auto& stream : streams) {
        const std::vector<std::uint8_t> flat = decode(stream, 1 << 20);
        std::vector<std::uint8_t> ring(flat.size());
        // The ring decoder is given the body only, with the 4-byte header skipped. Its output size
        // is taken from the in-memory result.
        _LZARI::RingDecoder decoder(stream.data() + 4, stream.size() - 4);
        for (std::size_t done = 0; done < ring.size();) {
            // Random chunk sizes from 1 to 3000 put the call boundaries in varied places,
            // including in the middle of matches.
            const std::size_t n = std::min<std::size_t>(ring.size() - done, 1 + rng() % 3000);
            decoder.decodeRing(ring.data() + done, n);
            done += n;
        }
        EXPECT_EQ(flat, ring) << "a stream of " << stream.size() << " bytes";
    }
}

TEST(Lzari, FileModesRoundTripAndIgnoreMissingFiles) {
    const std::string dir = std::string(HALVORA_BINARY_DIR) + "/";
    const std::string plain = dir + "lzari_plain.bin", packed = dir + "lzari_packed.bin",
                      back = dir + "lzari_back.bin";
    std::vector<std::uint8_t> data(150000);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>((i * i) >> 7);
    std::ofstream(plain, std::ios::binary).write(reinterpret_cast<const char*>(data.data()), data.size());
    _LZARI::LZARI coder;
    coder.CompressFile(plain, packed);
    coder.DecompressFile(packed, back);
    EXPECT_EQ(readFile(back), data);
    // A missing input file writes no output and raises no error.
    coder.DecompressFile(dir + "no_such_file", dir + "lzari_never.bin");
    EXPECT_FALSE(std::ifstream(dir + "lzari_never.bin").good());
    // The files written to the build folder are removed afterwards.
    std::remove(plain.c_str());
    std::remove(packed.c_str());
    std::remove(back.c_str());
}

}  // namespace
