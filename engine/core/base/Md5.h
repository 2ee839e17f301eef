// MD5 digests of bytes and of files, as lower-case hexadecimal, for checking downloads against a list.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

namespace cocos2d {

// Streaming MD5 (RFC 1321). Not for secrets: it only tells a damaged or stale file from the one listed.
class Md5 {
public:
    Md5() { reset(); }
    void reset();
    void update(const void* data, std::size_t length);
    // The digest of everything given since the last reset; the object starts again afterwards.
    void finish(unsigned char digest[16]);
    // The same as 32 lower-case hexadecimal digits.
    std::string finishHex();

private:
    void block(const unsigned char* data);

    std::uint32_t _state[4];
    std::uint64_t _length;
    unsigned char _pending[64];
};

std::string md5Hex(const std::string& bytes);

// The digest of the file at path; false when it cannot be read whole, or when `cancelled` (polled between
// blocks) is raised.
bool md5HexOfFile(const std::string& path, std::string& hex, const std::atomic<bool>* cancelled = nullptr);

}  // namespace cocos2d
