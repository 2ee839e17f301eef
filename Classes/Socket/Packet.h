// The game-server packet format: head, size limits, command numbers and the record handed to the main thread.
#pragma once

#include <cstddef>
#include <cstdint>

// Wire limits; each is shared with the game servers.
constexpr std::uint8_t SOCKET_VER = 69;             // version byte of every packet
constexpr std::size_t SOCKET_HEAD_SIZE = 8;         // CMD_Head; also the smallest packet
constexpr std::size_t SOCKET_PACKET_MAX = 2038;     // largest wDataSize accepted from the server
constexpr std::size_t SOCKET_BODY_MAX = 2030;       // largest body CClientSocket sends or receives
constexpr std::size_t SOCKET_SEED_SIZE = 4;         // key seed carried by a connection's first packet
constexpr std::size_t SOCKET_RECV_BUFFER = 2062;    // bytes held before cutting; also SO_RCVBUF
constexpr std::size_t SOCKET_INFLATED_MAX = 65535;  // newdatsz is 16 bits wide
constexpr std::size_t SOCKET_COMPRESSED_HEAD = 6;   // real main, real sub, newdatsz
// The record buffer: TCP_Packet's body, the largest body ComSocket sends, and the zeroed room a script's
// record is laid out in before it is sent.
constexpr std::size_t SOCKET_RECORD_BUFFER = 2046;

// Scrambling works on 32-bit words, so every packet buffer has room for the padding of the last word.
constexpr std::size_t roundUp4(std::size_t n) {
    return (n + 3) & ~static_cast<std::size_t>(3);
}
constexpr std::size_t SOCKET_PACKET_BUFFER = roundUp4(SOCKET_PACKET_MAX + SOCKET_SEED_SIZE);

constexpr std::uint16_t KEEPALIVE_MAIN = 0;
constexpr std::uint16_t KEEPALIVE_SERVER_PROBE = 1;  // server asks; the client answers with the same command
constexpr std::uint16_t KEEPALIVE_CLIENT_PROBE = 3;  // client asks
constexpr std::uint16_t KEEPALIVE_SERVER_ANSWER = 4;
constexpr std::uint16_t COMPRESSED_MAIN = 99;

// Bytes 0-3 of the head; they always travel in clear.
struct CmdInfo {
    std::uint16_t wDataSize;
    std::uint8_t cbCheckByte;
    std::uint8_t cbMessageVer;
};

// Bytes 4-7 of the head.
struct CommandCode {
    std::uint16_t wMainCommand;
    std::uint16_t wSubCommand;
};

struct CMD_Head {
    ::CmdInfo CmdInfo;
    ::CommandCode CommandInfo;
};
static_assert(sizeof(CMD_Head) == SOCKET_HEAD_SIZE, "CMD_Head is the 8-byte wire head");

// One received packet on its way to the main thread. The event carries it cut after the body, which is
// body size + TCP_PACKET_OVERHEAD bytes (the record's size less its buffer, alignment included).
struct TCP_Packet {
    std::uint16_t wMainCmd;
    std::uint16_t wSubCmd;
    std::uint32_t wDataSize;
    std::uint8_t cbBuffer[SOCKET_RECORD_BUFFER];
};
constexpr std::size_t TCP_PACKET_OVERHEAD = sizeof(TCP_Packet) - sizeof(TCP_Packet::cbBuffer);
static_assert(TCP_PACKET_OVERHEAD == 10, "the receiver checks size = body + 10");

inline std::uint16_t readU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
inline std::uint32_t readU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
inline void writeU16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void writeU32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
