// Packet scrambling against reference packets made by the game-server peer's own implementation.
#include "Settings/Settings.h"
#include "Socket/Scrambler.h"

#include "hex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Row {
    std::uint16_t main, sub;
    const char* body;
    const char* wire;
};

// Bodies of 0, 1, 2, 3 and 5 bytes in one connection: every padding case, and the key carried across them.
const Row kClient[] = {
    {1, 2, "", "0c00fd455348291ec9fe4a52"},  // first packet: 4 bytes longer, seed in clear at offset 8
    {1, 2, "0a", "0900f345073b8a3e6a"},         {1, 2, "0a0b", "0a00e84542e38f37ad8c"},
    {1, 2, "0a0b0c", "0b00dc455174fa3b0b501e"}, {1, 2, "0a0b0c0d0e", "0d00c14595964000a0721f4aa7"},
};

// The server's packets; the first two arrive before the client's first packet (receive key still 0).
const Row kServer[] = {
    {1, 2, "", "0800fd459ab6634c"},
    {1, 2, "0a", "0900f345093bafc02d"},
    {1, 2, "0a0b", "0a00e845b9dd1ef36663"},
    {1, 2, "0a0b0c", "0b00dc451502587a452731"},
    {1, 2, "0a0b0c0d0e", "0d00c1455e17949c9c457eb00f"},
};

class PacketFormat : public ::testing::Test {
protected:
    const halvora::ScramblerSettings& settings = halvora::Settings::get().scrambler;
};

TEST_F(PacketFormat, ClientPacketsMatchTheServersReadingByteForByte) {
    PacketScrambler sender(settings);
    PacketUnscrambler receiver(settings);
    for (const Row& row : kClient) {
        SCOPED_TRACE(row.wire);
        std::vector<std::uint8_t> body = FromHex(row.body);
        std::vector<std::uint8_t> buf(SOCKET_PACKET_BUFFER);
        writeU16(buf.data() + 4, row.main);
        writeU16(buf.data() + 6, row.sub);
        std::copy(body.begin(), body.end(), buf.begin() + 8);
        std::size_t n = sender.scramble(buf.data(), 8 + body.size(), receiver);
        EXPECT_EQ(ToHex(buf.data(), n), row.wire);
    }
    EXPECT_EQ(sender.sentCount(), 5u);
}

TEST_F(PacketFormat, FirstPacketCarriesTheSeedAndLaterOnesDoNot) {
    PacketScrambler sender(settings);
    PacketUnscrambler receiver(settings);
    std::vector<std::uint8_t> buf(SOCKET_PACKET_BUFFER);
    std::size_t first = sender.scramble(buf.data(), 8, receiver);
    EXPECT_EQ(first, 12u);
    EXPECT_EQ(readU16(buf.data()), 12u);
    EXPECT_EQ(readU32(buf.data() + 8), settings.seed);
    std::size_t second = sender.scramble(buf.data(), 8, receiver);
    EXPECT_EQ(second, 8u);
    // After a reconnect the counter starts again and so does the seed.
    sender.reset();
    sender.resetCounter();
    EXPECT_EQ(sender.scramble(buf.data(), 8, receiver), 12u);
}

TEST_F(PacketFormat, ServerPacketsUnscrambleInExactBuffersWithTheKeyCarriedAcross) {
    PacketUnscrambler receiver(settings);
    PacketScrambler sender(settings);
    int index = 0;
    for (const Row& row : kServer) {
        SCOPED_TRACE(row.wire);
        if (index++ == 2) {
            std::vector<std::uint8_t> out(SOCKET_PACKET_BUFFER);
            sender.scramble(out.data(), 8, receiver);  // the client's first packet seeds the receive key
        }
        std::vector<std::uint8_t> wire = FromHex(row.wire);
        std::size_t size = wire.size();
        wire.resize(roundUp4(size));  // exactly the room unscrambling may write
        ASSERT_TRUE(receiver.unscramble(wire.data(), size));
        EXPECT_EQ(readU16(wire.data() + 4), row.main);
        EXPECT_EQ(readU16(wire.data() + 6), row.sub);
        EXPECT_EQ(ToHex(wire.data() + 8, size - 8), row.body);
    }
}

TEST_F(PacketFormat, WrongCheckByteIsRefused) {
    PacketUnscrambler receiver(settings);
    std::vector<std::uint8_t> wire = FromHex(kServer[1].wire);
    std::size_t size = wire.size();
    wire[2] ^= 1;
    wire.resize(roundUp4(size));
    EXPECT_FALSE(receiver.unscramble(wire.data(), size));
}

TEST_F(PacketFormat, LargestBodyRoundTrips) {
    PacketScrambler sender(settings);
    PacketUnscrambler peer(settings);  // plays the server reading the client's packets
    PacketUnscrambler ours(settings);
    peer.seed(settings.seed);
    std::vector<std::uint8_t> buf(SOCKET_PACKET_BUFFER);
    for (std::size_t i = 0; i < SOCKET_BODY_MAX; ++i)
        buf[8 + i] = static_cast<std::uint8_t>(i * 13);
    writeU16(buf.data() + 4, 7);
    std::size_t n = sender.scramble(buf.data(), 8 + SOCKET_BODY_MAX, ours);
    ASSERT_EQ(n, SOCKET_PACKET_MAX + SOCKET_SEED_SIZE);
    std::vector<std::uint8_t> in(buf.begin(), buf.begin() + 8);
    in.insert(in.end(), buf.begin() + 12, buf.begin() + n);
    std::size_t size = in.size();
    in.resize(roundUp4(size));
    ASSERT_TRUE(peer.unscramble(in.data(), size));
    for (std::size_t i = 0; i < SOCKET_BODY_MAX; ++i)
        ASSERT_EQ(in[8 + i], static_cast<std::uint8_t>(i * 13));
}

}  // namespace
