// LZARI (LZSS with adaptive arithmetic coding): compression and decompression in memory and between files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace _LZARI {

// "Read Error", "Write Error" and "Too Large"; every one carries the number 1.
class Error : public std::runtime_error {
public:
    explicit Error(const char* what) : std::runtime_error(what) {}
    int code() const { return 1; }
};

class LZARI {
public:
    static constexpr std::size_t kNoLimit = static_cast<std::size_t>(-1);

    // The length a stream states in its first 4 bytes (little-endian); false when it has fewer than 4 bytes.
    static bool StatedLength(const std::uint8_t* in, std::size_t inLength, std::uint32_t& length);

    // Decodes a stream into the object's output buffer. Throws "Read Error" for fewer than 4 bytes and
    // "Too Large" when the stated length exceeds maxOutput (before anything is allocated). Bits behind the
    // input's end read as 0, so a truncated or corrupt stream still yields exactly the stated length.
    void DecompressMemory(const std::uint8_t* in, std::size_t inLength, const std::uint8_t*& out,
                          std::size_t& outLength, std::size_t maxOutput = kNoLimit);

    // Encodes into the object's output buffer. Throws "Write Error" when the output cannot grow, and
    // "Too Large" for inputs whose length does not fit the 32-bit length field.
    void CompressMemory(const std::uint8_t* in, std::size_t inLength, const std::uint8_t*& out,
                        std::size_t& outLength);

    // Between files; when either file cannot be opened nothing happens. A failed write throws "Write Error".
    void CompressFile(const std::string& inPath, const std::string& outPath);
    void DecompressFile(const std::string& inPath, const std::string& outPath);

    // Frees the output buffer; pointers handed out before become invalid.
    void Reset();

private:
    std::vector<std::uint8_t> _output;
};

}  // namespace _LZARI
