// Scrambling and unscrambling of one packet.
#include "Socket/Scrambler.h"

#include <cstring>

// Each 16-bit half of the word goes through the same multiply-add modulo 2^32. The upper halves of
// both results form the key, which is then XORed with the mask.
std::uint32_t NextScrambleKey(const halvora::ScramblerSettings& s, std::uint32_t word) {
    std::uint32_t x = (word >> 16) * s.multiplier + s.addend;
    std::uint32_t y = (word & 0xFFFFu) * s.multiplier + s.addend;
    return ((x & 0xFFFF0000u) | (y >> 16)) ^ s.mask;
}

void PacketUnscrambler::reset() {
    std::lock_guard<std::mutex> lock(_mutex);
    _offset = 0;
    _key = 0;
}

void PacketUnscrambler::seed(std::uint32_t key) {
    std::lock_guard<std::mutex> lock(_mutex);
    _key = key;
}

bool PacketUnscrambler::unscramble(std::uint8_t* packet, std::size_t size) {
    std::lock_guard<std::mutex> lock(_mutex);
    // For example, size 10 gives pad 2 and words (10 - 4 + 2) / 4 = 2.
    const std::size_t pad = (4 - size % 4) % 4;
    const std::size_t words = (size - 4 + pad) / 4;
    // The state lives in locals while the loops run: writes through the byte pointer could alias the
    // members, which would make the compiler reload them on every byte.
    std::uint32_t key = _key;
    for (std::size_t i = 0; i < words; ++i) {
        std::uint8_t* p = packet + 4 + 4 * i;
        if (i + 1 == words && pad > 0) {
            // The sender scrambled zero padding into the key's high bytes; restore them so the key update
            // sees the same word.
            for (std::size_t k = 4 - pad; k < 4; ++k)
                p[k] = static_cast<std::uint8_t>(key >> (8 * k));
        }
        std::uint32_t w = readU32(p);
        writeU32(p, w ^ key);
        // The key advances from the scrambled word, as it did on the sending side.
        key = NextScrambleKey(_s, w);
    }
    _key = key;
    const auto& table = _s.recvTable;
    const std::uint8_t step = _s.step;
    std::uint8_t offset = _offset;
    // The check byte was written as minus the clear sum of bytes 4 onward, so an intact packet
    // sums to 0.
    std::uint8_t sum = packet[2];
    for (std::size_t i = 4; i < size; ++i) {
        // recvTable is applied before the offset is subtracted, reversing scramble's order. The
        // offset carries over from packet to packet.
        std::uint8_t b = static_cast<std::uint8_t>(table[packet[i]] - offset);
        offset = static_cast<std::uint8_t>(offset + step);
        packet[i] = b;
        sum = static_cast<std::uint8_t>(sum + b);
    }
    _offset = offset;
    return sum == 0;
}

void PacketScrambler::reset() {
    _offset = 0;
    _key = 0;
}

std::size_t PacketScrambler::scramble(std::uint8_t* packet, std::size_t size, PacketUnscrambler& receiver) {
    const std::size_t pad = (4 - size % 4) % 4;
    std::memset(packet + size, 0, pad);
    std::uint8_t sum = 0;
    // The sum and substitution cover bytes 4 onward; bytes 0-3 travel in clear.
    for (std::size_t i = 4; i < size; ++i) {
        sum = static_cast<std::uint8_t>(sum + packet[i]);
        packet[i] = _s.sendTable[static_cast<std::uint8_t>(packet[i] + _offset)];
        _offset = static_cast<std::uint8_t>(_offset + _s.step);
    }
    writeU16(packet, static_cast<std::uint16_t>(size));
    packet[2] = static_cast<std::uint8_t>(-sum);
    packet[3] = SOCKET_VER;
    const bool first = _sent == 0;
    // The server's replies use the same seed, so the receiver is seeded too.
    if (first) {
        _key = _s.seed;
        receiver.seed(_s.seed);
    }
    const std::size_t words = (size - 4 + pad) / 4;
    for (std::size_t i = 0; i < words; ++i) {
        std::uint8_t* p = packet + 4 + 4 * i;
        std::uint32_t w = readU32(p) ^ _key;
        writeU32(p, w);
        _key = NextScrambleKey(_s, w);
    }
    std::size_t length = size;
    if (first) {
        // The seed goes in clear after the head, once scrambling is done, so wDataSize is
        // rewritten with the 4 extra bytes.
        std::memmove(packet + 8 + SOCKET_SEED_SIZE, packet + 8, size - 8);
        writeU32(packet + 8, _s.seed);
        length += SOCKET_SEED_SIZE;
        writeU16(packet, static_cast<std::uint16_t>(length));
    }
    // Only resetCounter zeroes `_sent`; reset alone does not make the next packet carry the seed
    // again.
    ++_sent;
    return length;
}
