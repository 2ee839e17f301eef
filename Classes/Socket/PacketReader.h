// Cuts the server's byte stream into packets and opens them; what the network thread does with received
// bytes.
#pragma once

#include "Socket/Packet.h"
#include "Socket/Scrambler.h"

#include <cstddef>
#include <cstdint>
#include <functional>

class PacketReader {
public:
    // Takes one opened packet; false stops reading (the text then is "PostEvent Fail!").
    using Sink = std::function<bool(const TCP_Packet& packet)>;

    explicit PacketReader(PacketUnscrambler& unscrambler) : _unscrambler(unscrambler) {}

    // Where the next received bytes go, and how many fit.
    std::uint8_t* space() { return _buffer + _fill; }
    std::size_t spaceSize() const { return sizeof _buffer - _fill; }

    // After n bytes were received into space(): hands every complete packet to the sink, in order. Returns
    // null, or the text that ends the connection.
    const char* received(std::size_t n, const Sink& sink);

    static const char* const kBadVersion;
    static const char* const kTooLarge;
    static const char* const kTooSmall;
    static const char* const kBadCheck;
    static const char* const kPostFailed;

private:
    PacketUnscrambler& _unscrambler;
    std::uint8_t _buffer[SOCKET_RECV_BUFFER];
    std::size_t _fill = 0;
    alignas(4) std::uint8_t _packet[SOCKET_PACKET_BUFFER];
    TCP_Packet _record;
};
