// Cutting and opening received packets.
#include "Socket/PacketReader.h"

#include <cstring>

const char* const PacketReader::kBadVersion = "数据包版本错误";
const char* const PacketReader::kTooLarge = "数据包太大";
const char* const PacketReader::kTooSmall = "数据包太小";
const char* const PacketReader::kBadCheck = "数据包效验码错误";
const char* const PacketReader::kPostFailed = "PostEvent Fail!";

// Bytes may arrive split or with several packets at once. Every complete packet is cut from the
// front, and a partial one waits for more bytes.
const char* PacketReader::received(std::size_t n, const Sink& sink) {
    _fill += n;
    while (_fill >= SOCKET_HEAD_SIZE) {
        // wDataSize counts the whole packet, head included. Checking the head before waiting means
        // a bad head ends the connection at once.
        std::size_t size = readU16(_buffer);
        if (_buffer[3] != SOCKET_VER) return kBadVersion;
        if (size > SOCKET_PACKET_MAX) return kTooLarge;
        if (size < SOCKET_HEAD_SIZE) return kTooSmall;
        if (_fill < size) break;
        // `_packet` is aligned and has the padding room unscramble overwrites.
        std::memcpy(_packet, _buffer, size);
        std::memmove(_buffer, _buffer + size, _fill - size);
        _fill -= size;
        if (!_unscrambler.unscramble(_packet, size)) return kBadCheck;
        _record.wMainCmd = readU16(_packet + 4);
        _record.wSubCmd = readU16(_packet + 6);
        // For example, size 20 gives a 12-byte body.
        _record.wDataSize = static_cast<std::uint32_t>(size - SOCKET_HEAD_SIZE);
        std::memcpy(_record.cbBuffer, _packet + SOCKET_HEAD_SIZE, _record.wDataSize);
        if (!sink(_record)) return kPostFailed;
    }
    return nullptr;
}
