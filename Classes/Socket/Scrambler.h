// The per-connection packet scrambler: check byte, rolling substitution and rolling XOR key, both directions.
#pragma once

#include "Settings/Settings.h"
#include "Socket/Packet.h"

#include <cstddef>
#include <cstdint>
#include <mutex>

// Next key of either direction, from the scrambled word just produced or consumed.
std::uint32_t NextScrambleKey(const halvora::ScramblerSettings& s, std::uint32_t word);

// The receiving side. Its key is seeded by the first packet the client sends (main thread) while the
// network thread unscrambles, so both go through one mutex.
class PacketUnscrambler {
public:
    explicit PacketUnscrambler(const halvora::ScramblerSettings& settings) : _s(settings) {}

    void reset();                  // offset and key 0: a new connection
    void seed(std::uint32_t key);  // the client's first packet went out
    // `packet` holds `size` bytes (8 <= size <= SOCKET_PACKET_MAX) in a buffer of at least roundUp4(size)
    // bytes; the padding bytes are overwritten. False when the check byte is wrong.
    bool unscramble(std::uint8_t* packet, std::size_t size);

private:
    const halvora::ScramblerSettings& _s;
    std::mutex _mutex;
    std::uint8_t _offset = 0;
    std::uint32_t _key = 0;
};

// The sending side; main thread only.
class PacketScrambler {
public:
    explicit PacketScrambler(const halvora::ScramblerSettings& settings) : _s(settings) {}

    void reset();  // offset and key 0: a new connection
    void resetCounter() { _sent = 0; }
    std::uint32_t sentCount() const { return _sent; }

    // `packet` holds the head's command word and the body (size = 8 + body) in a buffer of at least
    // SOCKET_PACKET_BUFFER bytes. Writes the head, scrambles, and for the connection's first packet inserts
    // the seed at offset 8 and seeds `receiver`. Returns the number of bytes to send.
    std::size_t scramble(std::uint8_t* packet, std::size_t size, PacketUnscrambler& receiver);

private:
    const halvora::ScramblerSettings& _s;
    std::uint8_t _offset = 0;
    std::uint32_t _key = 0;
    std::uint32_t _sent = 0;
};
