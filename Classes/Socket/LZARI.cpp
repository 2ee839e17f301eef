// LZARI decoding, and the memory and file entry points of both directions.
#include "Socket/LZARI.h"

#include "Socket/LZARIDecoder.h"
#include "UniqueFile.h"

#include <cstdio>
#include <memory>

namespace _LZARI {
namespace {

// Appends 64 KiB chunks until fread returns 0, then tells end of file from a read error by ferror.
bool readAll(std::FILE* f, std::vector<std::uint8_t>& out) {
    std::uint8_t chunk[65536];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        out.insert(out.end(), chunk, chunk + n);
    return !std::ferror(f);
}

// Opens the input, then the output (emptied), and reads the input whole. False, with nothing read, when
// either cannot be opened; a read error throws.
bool openBoth(const std::string& inPath, const std::string& outPath, std::vector<std::uint8_t>& input,
              UniqueFile& out) {
    // The input file is closed on return; the output file stays with the caller's UniqueFile.
    UniqueFile in(std::fopen(inPath.c_str(), "rb"));
    if (!in) return false;
    out.reset(std::fopen(outPath.c_str(), "wb"));
    if (!out) return false;
    if (!readAll(in.get(), input)) throw Error("Read Error");
    return true;
}

void writeAll(std::FILE* f, const std::uint8_t* data, std::size_t length) {
    if (length && std::fwrite(data, 1, length, f) != length) throw Error("Write Error");
}

}  // namespace

bool LZARI::StatedLength(const std::uint8_t* in, std::size_t inLength, std::uint32_t& length) {
    if (!in || inLength < 4) return false;
    length = static_cast<std::uint32_t>(in[0]) | static_cast<std::uint32_t>(in[1]) << 8 |
             static_cast<std::uint32_t>(in[2]) << 16 | static_cast<std::uint32_t>(in[3]) << 24;
    return true;
}

// Checks come before Reset, so a rejected stream keeps the previous output and its pointers valid.
void LZARI::DecompressMemory(const std::uint8_t* in, std::size_t inLength, const std::uint8_t*& out,
                             std::size_t& outLength, std::size_t maxOutput) {
    std::uint32_t length = 0;
    if (!StatedLength(in, inLength, length)) throw Error("Read Error");
    if (length > maxOutput) throw Error("Too Large");
    Reset();
    try {
        _output.resize(length);
    } catch (const std::bad_alloc&) {
        throw Error("Read Error");
    }
    // Zero length decodes nothing and hands out the empty buffer.
    if (length > 0) {
        Decoder decoder(in + 4, inLength - 4);
        decoder.decodeFlat(_output.data(), length);
    }
    out = _output.data();
    outLength = _output.size();
}

void LZARI::DecompressFile(const std::string& inPath, const std::string& outPath) {
    UniqueFile out;
    std::vector<std::uint8_t> input;
    if (!openBoth(inPath, outPath, input, out)) return;
    std::uint32_t length = 0;
    if (!StatedLength(input.data(), input.size(), length)) throw Error("Read Error");
    // The output file was already emptied when it was opened, so a zero length leaves it empty.
    if (length == 0) return;
    // A file may state up to 4 GiB: decode through the ring in chunks instead of holding it all.
    RingDecoder decoder(input.data() + 4, input.size() - 4);
    std::uint8_t chunk[65536];
    // Example: a stated length of 150000 is written as 65536, 65536 and 18928 bytes.
    for (std::uint32_t left = length; left > 0;) {
        std::uint32_t n = left < sizeof chunk ? left : static_cast<std::uint32_t>(sizeof chunk);
        decoder.decodeRing(chunk, n);
        writeAll(out.get(), chunk, n);
        left -= n;
    }
    if (std::fflush(out.get()) != 0) throw Error("Write Error");
}

void LZARI::CompressFile(const std::string& inPath, const std::string& outPath) {
    UniqueFile out;
    std::vector<std::uint8_t> input;
    if (!openBoth(inPath, outPath, input, out)) return;
    const std::uint8_t* coded = nullptr;
    std::size_t codedLength = 0;
    CompressMemory(input.data(), input.size(), coded, codedLength);
    writeAll(out.get(), coded, codedLength);
    if (std::fflush(out.get()) != 0) throw Error("Write Error");
}

// Swapping with an empty vector frees the capacity, which clear alone would keep.
void LZARI::Reset() {
    std::vector<std::uint8_t>().swap(_output);
}

}  // namespace _LZARI
