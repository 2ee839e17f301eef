// The game-server connection against the Python peer on loopback, driven frame by frame.
#include "GamePeer.h"
#include "hex.h"
#include "Settings/Settings.h"
#include "Socket/ClientSocket.h"

#include "TestHooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The peer's text payload for compressed packets.
std::string peerText(std::size_t n) {
    // The text is built by repeating one sentence and then cut to exactly n bytes: n = 0 gives an
    // empty string and n = 100 gives the first 100 characters.
    const std::string words =
        "the lobby table seats four players; a round of cards begins when everyone is ready. ";
    std::string s;
    while (s.size() < n)
        s += words;
    return s.substr(0, n);
}

// One delivered packet, with its body as hex and the frame count at delivery, which the per-frame
// limit check groups by.
struct Read {
    std::uint16_t main, sub;
    std::string body;  // hex
    unsigned frame;
};

class ClientSocketTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The count from before the test lets TearDown wait only for the threads this test
        // started.
        threadsBefore = CClientSocket::LiveNetworkThreads();
        socket = new CClientSocket();
        // The connect handler gets 0 on success and -1 on failure. A read handler answering false
        // closes the connection, which `readResult` controls. The close handler is counted.
        socket->SetCallBack([this](int code) { connects.push_back(code); },
                            [this](std::uint16_t m, std::uint16_t s, const void* d, std::uint16_t n) {
                                reads.push_back({m, s, ToHex(d, n), cocos2d::testhooks::frames()});
                                return readResult;
                            },
                            [this] { ++closes; });
    }

    void TearDown() override {
        socket->release();
        // Every network thread ends once its connection is closed: nothing keeps spinning.
        EXPECT_TRUE(pumpUntil([&] { return CClientSocket::LiveNetworkThreads() <= threadsBefore; }));
    }

    // Connects to the peer; true once the connect handler reported success. With `hello` the client sends
    // (9, 9) at once: a server may only send after the client's first packet, which seeds the keys.
    // Millisecond frames keep the keep-alive tick (one second of frame time) from sending first.
    bool connectTo(GamePeer& peer, long long timeout = 99, bool hello = true) {
        if (!peer.started()) return false;
        if (!socket->Connect("127.0.0.1", peer.port(), timeout)) return false;
        // A connect that ends with a code other than 0 counts as failure, even though the handler
        // ran.
        if (!pumpUntil([&] { return !connects.empty(); }, 10, 0.001f) || connects.back() != 0) return false;
        return !hello || socket->SendData(9, 9, "hi", 2);
    }

    // The close handler runs first; the network thread may end a little later, so both are
    // awaited.
    bool waitClosed(double seconds = 10) {
        return pumpUntil([&] { return closes > 0; }, seconds) &&
               pumpUntil([&] { return CClientSocket::LiveNetworkThreads() <= threadsBefore; });
    }

    CClientSocket* socket = nullptr;
    int threadsBefore = 0;
    std::vector<int> connects;
    std::vector<Read> reads;
    int closes = 0;
    bool readResult = true;
};

TEST_F(ClientSocketTest, FirstPacketCarriesTheSeedInClearAndIsFourBytesLonger) {
    // With no greeting, the (1, 2) packet is the connection's first and must carry the seed.
    GamePeer peer(
        R"([{"op":"expect","main":1,"sub":2},{"op":"expect","main":1,"sub":3},{"op":"wait_close"}])");
    ASSERT_TRUE(connectTo(peer, 99, false));
    ASSERT_TRUE(socket->SendData(1, 2, "abc", 3));
    ASSERT_TRUE(socket->SendData(1, 3, "abc", 3));
    std::string first = peer.waitForLine({"\"ev\": \"recv\"", "\"sub\": 2"});
    std::string second = peer.waitForLine({"\"ev\": \"recv\"", "\"sub\": 3"});
    char seed[9];
    std::uint32_t s = halvora::Settings::get().scrambler.seed;
    // The seed is printed low byte first because it sits at wire offset 8 in that order. For
    // example, 0x11223344 prints as "44332211", which is hex characters 16 to 23 of the wire.
    std::snprintf(seed, sizeof seed, "%02x%02x%02x%02x", s & 0xff, (s >> 8) & 0xff, (s >> 16) & 0xff,
                  s >> 24);
    EXPECT_NE(first.find("\"size\": 15"), std::string::npos) << first;  // 8 + 3 + 4 seed bytes
    EXPECT_NE(first.find("\"first\": true"), std::string::npos) << first;
    EXPECT_NE(first.find("\"ok\": true"), std::string::npos) << first;
    EXPECT_NE(first.find("\"body\": \"616263\""), std::string::npos) << first;
    // 30 hex characters are the 15 bytes of the first packet; its first four, "0f00", are the size
    // 15 stored low byte first.
    auto wire = first.substr(first.find("\"wire\": \"") + 9, 30);
    EXPECT_EQ(wire.substr(0, 4), "0f00");
    EXPECT_EQ(wire.substr(16, 8), seed);
    // The second packet is 8 head bytes plus 3 body bytes, with no seed.
    EXPECT_NE(second.find("\"size\": 11"), std::string::npos) << second;
    EXPECT_NE(second.find("\"ok\": true"), std::string::npos) << second;
    socket->Close(true);
    EXPECT_EQ(closes, 1);
}

// The first packet reaches the socket cut at bytes 1, 4, 7 and 8, the second in two pieces, and
// then 25 more follow. The test needs all 27 whole and in order, and no frame delivering more than
// 20.
TEST_F(ClientSocketTest, SplitAndCoalescedPacketsArriveWholeInOrderAtMostTwentyPerFrame) {
    GamePeer peer(R"([{"op":"expect","main":9,"sub":9},
        {"op":"send","main":7,"sub":1,"body":"0102030405060708090a","split":[1,4,7,8]},
        {"op":"send","main":7,"sub":2,"body":"0102030405060708090a","split":[13]},
        {"op":"send","main":7,"sub":3,"len":40,"fill":17,"count":25},
        {"op":"wait_close"}])");
    ASSERT_TRUE(connectTo(peer));
    ASSERT_TRUE(pumpUntil([&] { return reads.size() >= 27; }))
        << reads.size() << " packets, closes " << closes << " " << socket->GetEndReason();
    ASSERT_EQ(reads.size(), 27u);
    EXPECT_EQ(reads[0].sub, 1);
    EXPECT_EQ(reads[0].body, "0102030405060708090a");
    EXPECT_EQ(reads[1].sub, 2);
    EXPECT_EQ(reads[1].body, "0102030405060708090a");
    std::map<unsigned, int> perFrame;
    for (std::size_t i = 2; i < reads.size(); ++i) {
        EXPECT_EQ(reads[i].sub, 3);
        // fill 17 is the byte 0x11, so 40 such bytes give 80 '1' hex digits.
        EXPECT_EQ(reads[i].body, std::string(80, '1'));  // 40 bytes of 0x11
        ++perFrame[reads[i].frame];
    }
    for (const auto& f : perFrame)
        EXPECT_LE(f.second, 20);
    EXPECT_EQ(closes, 0);
}

TEST_F(ClientSocketTest, LargestBodyIsSentAndOneMoreByteIsRefused) {
    GamePeer peer(R"([{"op":"expect","main":2,"sub":2},{"op":"wait_close"}])");
    ASSERT_TRUE(connectTo(peer, 99, false));
    // 2031 is refused and 2030 sent. Since this is the first packet, the peer sees 2030 + 8 head +
    // 4 seed = 2042 bytes.
    std::vector<std::uint8_t> body(2031, 0x42);
    EXPECT_FALSE(socket->SendData(2, 1, body.data(), 2031));
    EXPECT_TRUE(socket->SendData(2, 2, body.data(), 2030));
    std::string line = peer.waitForLine({"\"ev\": \"recv\""});
    EXPECT_NE(line.find("\"size\": 2042"), std::string::npos);
    EXPECT_NE(line.find("\"ok\": true"), std::string::npos);
    // The refused packet must never reach the wire.
    EXPECT_EQ(peer.linesWith({"\"sub\": 1,"}).size(), 0u);
}

struct BrokenCase {
    const char* name;
    const char* steps;
    std::size_t deliveredFirst;  // valid packets the scripts get before the close
    const char* reason;
};

// Each case gets a fresh peer, with its steps placed between the greeting and wait_close, and must
// end in exactly one close after the valid packets were delivered.
TEST_F(ClientSocketTest, BrokenStreamsCloseOnceAfterDeliveringTheValidPackets) {
    const BrokenCase cases[] = {
        {"version 70", R"({"op":"forge","version":70,"len":4})", 0, "数据包版本错误"},
        {"size 2039", R"({"op":"forge","size":2039,"len":4})", 0, "数据包太大"},
        {"size 0", R"({"op":"forge","size":0,"len":4})", 0, "数据包太小"},
        {"size 4", R"({"op":"forge","size":4,"len":4})", 0, "数据包太小"},
        {"size 7", R"({"op":"forge","size":7,"len":4})", 0, "数据包太小"},
        {"wrong check byte", R"({"op":"forge","check":1,"len":4})", 0, "数据包效验码错误"},
        {"valid then garbage",
         R"({"op":"send","main":5,"sub":5,"len":3},{"op":"raw","hex":"ffffffffffffffffffff"})", 1,
         "数据包版本错误"},
        {"peer closes (FIN)", R"({"op":"send","main":5,"sub":5,"len":3},{"op":"close"})", 1,
         "远程主机已断开连接"},
        {"peer resets",
         R"({"op":"send","main":5,"sub":5,"len":3},{"op":"sleep","seconds":0.2},{"op":"reset"})", 1, ""},
        {"peer closes mid-packet", R"({"op":"raw","hex":"2000"},{"op":"sleep","seconds":0.1},{"op":"close"})",
         0, "远程主机已断开连接"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        reads.clear();
        connects.clear();
        closes = 0;
        GamePeer peer(std::string(R"([{"op":"expect","main":9,"sub":9},)") + c.steps +
                      R"(,{"op":"wait_close"}])");
        ASSERT_TRUE(connectTo(peer));
        EXPECT_TRUE(waitClosed());
        pumpFor(0.1);  // nothing more arrives after the close
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(reads.size(), c.deliveredFirst);
        // An empty reason, as for the reset, leaves the end reason unchecked.
        if (*c.reason) {
            EXPECT_EQ(socket->GetEndReason(), c.reason);
        }
        EXPECT_EQ(socket->GetSocketState(), SocketState_NoConnect);
    }
}

TEST_F(ClientSocketTest, SendingAfterAResetFailsQuietly) {
    GamePeer peer(R"([{"op":"sleep","seconds":0.3},{"op":"reset"}])");  // the connect is seen first
    ASSERT_TRUE(connectTo(peer, 99, false));
    ASSERT_FALSE(peer.waitForLine({"\"op\": \"reset\""}).empty());
    // Keep sending until the connection is known to be gone; a broken pipe must not end the process.
    std::vector<std::uint8_t> body(1000, 1);
    // Sends go on each frame until the close handler runs; send results are ignored because
    // failure is expected.
    pumpUntil([&] {
        socket->SendData(3, 3, body.data(), static_cast<std::uint16_t>(body.size()));
        return closes > 0;
    });
    EXPECT_EQ(closes, 1);
    // Once closed, even a small send is refused.
    EXPECT_FALSE(socket->SendData(3, 3, body.data(), 10));
}

// Sends run on the main thread, frame after frame, as a script uploading something large would: a peer that
// stops reading costs one short send and the connection, never the frames' pace.
TEST_F(ClientSocketTest, APeerThatStopsReadingLosesTheConnectionWhileTheFramesKeepTheirPace) {
    // The peer stops reading for 20 seconds, longer than the 15 seconds the loop allows, so only a
    // send failure can end the connection in time.
    GamePeer peer(
        R"([{"op":"expect","main":9,"sub":9},{"op":"stop_reading","seconds":20},{"op":"wait_close"}])");
    ASSERT_TRUE(connectTo(peer));
    const std::string body(SOCKET_BODY_MAX, 'x');
    using Clock = std::chrono::steady_clock;
    const auto giveUp = Clock::now() + std::chrono::seconds(15);
    auto last = Clock::now();
    double longestGap = 0;
    // Far more than the socket buffers of both ends hold (a few MB) goes out within the first seconds.
    while (closes == 0 && Clock::now() < giveUp) {
        // Up to 64 full-size packets per frame, stopping at the first refused send.
        for (int i = 0; i < 64 && socket->SendData(3, 3, body.data(), SOCKET_BODY_MAX); ++i) {
        }
        cocos2d::testhooks::stepFrame();
        const auto now = Clock::now();
        // The longest wall-clock time between two frames must stay under one second, so no send
        // blocked a frame.
        longestGap = std::max(longestGap, std::chrono::duration<double>(now - last).count());
        last = now;
    }
    EXPECT_EQ(closes, 1) << "the sends to a peer that stopped reading never failed";
    EXPECT_EQ(socket->GetSocketState(), SocketState_NoConnect);
    EXPECT_FALSE(socket->SendData(3, 3, "x", 1));
    EXPECT_LT(longestGap, 1.0) << "a frame waited for the peer";
}

TEST_F(ClientSocketTest, AReaderSlowerThanTheSenderGetsEveryByteInItsFraming) {
    // About 10 MB: more than the socket buffers hold, so sends wait for the reader to make room.
    constexpr int kPackets = 5000;
    // The greeting packet is head plus the 2 bytes "hi" plus the seed; each of the others is head
    // plus a full body, with no seed.
    const long long wireBytes = (SOCKET_HEAD_SIZE + 2 + SOCKET_SEED_SIZE) +
                                static_cast<long long>(kPackets) * (SOCKET_HEAD_SIZE + SOCKET_BODY_MAX);
    GamePeer peer(R"([{"op":"read_slowly","bytes":)" + std::to_string(wireBytes) +
                  R"(,"chunk":65536,"pause":0.005,"timeout":60},{"op":"wait_close"}])");
    ASSERT_TRUE(connectTo(peer));  // the (9, 9) greeting is the stream's first packet
    const std::string body(SOCKET_BODY_MAX, 'y');
    int sent = 0;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (sent < kPackets && closes == 0 && std::chrono::steady_clock::now() < giveUp) {
        for (int i = 0; i < 64 && sent < kPackets && socket->SendData(4, 4, body.data(), SOCKET_BODY_MAX);
             ++i)
            ++sent;
        cocos2d::testhooks::stepFrame(0.001f);  // no keep-alive probe joins the stream
    }
    EXPECT_EQ(sent, kPackets);
    const std::string summary = peer.waitForLine({"\"ev\": \"read_slowly\""}, 60);
    EXPECT_NE(summary.find("\"bytes\": " + std::to_string(wireBytes)), std::string::npos) << summary;
    // The packet count includes the greeting, so the peer must see kPackets + 1 whole packets.
    EXPECT_NE(summary.find("\"packets\": " + std::to_string(kPackets + 1)), std::string::npos) << summary;
    EXPECT_NE(summary.find("\"framed\": true"), std::string::npos) << summary;
    EXPECT_EQ(closes, 0) << socket->GetEndReason();
}

TEST_F(ClientSocketTest, ServerProbeIsAnsweredAndAlsoDelivered) {
    // The peer sends a probe and expects a (0, 1) answer.
    GamePeer peer(
        R"([{"op":"expect","main":9,"sub":9},{"op":"probe"},{"op":"expect","main":0,"sub":1},{"op":"wait_close"}])");
    ASSERT_TRUE(connectTo(peer));
    // The answer goes out on the main thread: keep stepping frames while the peer waits for it.
    ASSERT_TRUE(pumpUntil([&] { return !peer.linesWith({"\"ev\": \"expect\", \"main\": 0"}).empty(); }));
    std::string answer = peer.linesWith({"\"ev\": \"expect\", \"main\": 0"})[0];
    EXPECT_NE(answer.find("\"ok\": true"), std::string::npos) << answer;
    // The answer is the (0, 1) command with an empty body.
    EXPECT_FALSE(peer.waitForLine({"\"ev\": \"recv\"", "\"main\": 0", "\"body\": \"\""}).empty());
    // The probe is also handed to the read handler as (0, 1) with an empty body.
    ASSERT_TRUE(pumpUntil([&] { return !reads.empty(); }));
    EXPECT_EQ(reads[0].main, 0);
    EXPECT_EQ(reads[0].sub, 1);
    EXPECT_EQ(reads[0].body, "");
    EXPECT_EQ(closes, 0);
}

TEST_F(ClientSocketTest, ClientProbesAfterASecondAndDropsASilentServer) {
    // The peer never answers probes: the client must send a (0, 3) probe and then close by itself.
    GamePeer peer(R"([{"op":"set","answer_probes":false},{"op":"expect","main":0,"sub":3,"timeout":20},
                      {"op":"wait_close","timeout":30}])");
    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(connectTo(peer, 2, false));
    // Frames of a quarter second: the keep-alive tick runs on frame time, its clock is the wall clock.
    EXPECT_TRUE(pumpUntil([&] { return closes > 0; }, 20, 0.25f));
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A timeout of 2 seconds was given, so at least one second must pass before the close.
    EXPECT_GE(elapsed, 1.0);  // whole seconds: at least the timeout less one second passed since the probe
    EXPECT_FALSE(peer.waitForLine({"\"ev\": \"expect\"", "\"ok\": true"}).empty());
    EXPECT_EQ(closes, 1);
}

TEST_F(ClientSocketTest, AnsweredProbesKeepTheConnection) {
    // With a 1-second timeout, two answered probes pass and the connection is still open.
    GamePeer peer(
        R"([{"op":"set","answer_probes":true},{"op":"expect","main":0,"sub":3,"timeout":20},
            {"op":"expect","main":0,"sub":3,"timeout":20},{"op":"wait_close","timeout":30}])");
    ASSERT_TRUE(connectTo(peer, 1, false));
    pumpUntil([&] { return peer.linesWith({"\"ev\": \"expect\""}).size() >= 2; }, 20, 0.25f);
    EXPECT_EQ(peer.linesWith({"\"ev\": \"expect\""}).size(), 2u);
    EXPECT_EQ(closes, 0);
}

TEST_F(ClientSocketTest, CompressedPacketsArriveUnderTheirRealCommand) {
    GamePeer peer(R"([{"op":"expect","main":9,"sub":9},{"op":"compressed","main":12,"sub":34,"len":0},
                      {"op":"compressed","main":12,"sub":35,"len":100},
                      {"op":"compressed","main":12,"sub":36,"len":65535},
                      {"op":"wait_close"}])");
    ASSERT_TRUE(connectTo(peer));
    ASSERT_TRUE(pumpUntil([&] { return reads.size() >= 3; }));
    // 65535 is far above the 2030-byte limit on a sent body; a decompressed packet may deliver
    // more than one wire packet carries.
    const std::size_t sizes[] = {0, 100, 65535};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(reads[i].main, 12);
        EXPECT_EQ(reads[i].sub, 34 + i);
        std::string text = peerText(sizes[i]);
        EXPECT_EQ(reads[i].body, ToHex(text));
    }
    EXPECT_EQ(closes, 0);
}

TEST_F(ClientSocketTest, BadCompressedPacketsCloseWithoutDelivery) {
    // Each malformed packet must close the connection, with nothing delivered to the read handler.
    const char* cases[] = {
        R"({"op":"compressed","main":1,"sub":1,"len":100,"newdatsz":101})",        // inflates to fewer
        R"({"op":"compressed","main":1,"sub":1,"len":10,"stream":"ffff0000aa"})",  // states 65535, newdatsz
                                                                                   // 10
        R"({"op":"compressed","main":1,"sub":1,"len":10,"stream":"0a00"})",        // shorter than a length
        R"({"op":"send","main":99,"sub":0,"body":"0100"})",                        // shorter than its head
    };
    for (const char* c : cases) {
        SCOPED_TRACE(c);
        reads.clear();
        connects.clear();
        closes = 0;
        GamePeer peer(std::string(R"([{"op":"expect","main":9,"sub":9},)") + c + R"(,{"op":"wait_close"}])");
        ASSERT_TRUE(connectTo(peer));
        EXPECT_TRUE(waitClosed());
        EXPECT_TRUE(reads.empty());
        EXPECT_EQ(closes, 1);
    }
}

TEST_F(ClientSocketTest, AFloodEndsWithPostEventFailAndAClose) {
    GamePeer peer(
        R"([{"op":"expect","main":9,"sub":9},{"op":"flood","count":5000,"len":16},{"op":"wait_close","timeout":30}])");
    // With no frames stepped, the event queue (500 waiting at most) fills. The network thread then
    // fails to post, sets the end reason and stops.
    ASSERT_TRUE(connectTo(peer, 1));
    // No frames meanwhile: the queue fills while nothing drains it.
    waitUntil([&] { return CClientSocket::LiveNetworkThreads() <= threadsBefore; }, 20.0);
    EXPECT_TRUE(waitClosed(20));
    EXPECT_EQ(socket->GetEndReason(), "PostEvent Fail!");
    EXPECT_LT(reads.size(), 5000u);
    EXPECT_EQ(closes, 1);
}

// The peer is destroyed right after yielding its port, so the connect is expected to find no
// listener.
TEST_F(ClientSocketTest, FailedConnectReportsMinusOneWithoutClose) {
    int port;
    {
        GamePeer peer("[]");  // a port that was just free
        port = peer.port();
    }
    ASSERT_GT(port, 0);
    // Connect only starts the attempt and returns true; the failure comes later, through the
    // connect handler.
    ASSERT_TRUE(socket->Connect("127.0.0.1", port, 5));
    // Sending is refused while the connection is still being made.
    EXPECT_FALSE(socket->SendData(1, 1, "x", 1));  // still connecting
    ASSERT_TRUE(pumpUntil([&] { return !connects.empty(); }));
    EXPECT_EQ(connects[0], -1);
    EXPECT_EQ(socket->GetSocketState(), SocketState_NoConnect);
    // A connection that never opened does not call the close handler.
    EXPECT_EQ(closes, 0);
}

TEST_F(ClientSocketTest, BadArgumentsAndBusyObjectsAreRefused) {
    const std::string longHost(100, 'a');
    // Refused before any connection: a host of 100 characters, a host with an embedded NUL, ports
    // 0, 70000 and -1, and a timeout of -1.
    EXPECT_FALSE(socket->Connect(longHost, 80, 5));
    EXPECT_FALSE(socket->Connect(std::string("127.0.0.1\0evil", 14), 80, 5));
    EXPECT_FALSE(socket->Connect("127.0.0.1", 0, 5));
    EXPECT_FALSE(socket->Connect("127.0.0.1", 70000, 5));
    EXPECT_FALSE(socket->Connect("127.0.0.1", -1, 5));
    EXPECT_FALSE(socket->Connect("127.0.0.1", 80, -1));
    EXPECT_EQ(socket->GetSocketState(), SocketState_NoConnect);
    GamePeer peer(R"([{"op":"wait_close"}])");
    ASSERT_TRUE(connectTo(peer));
    // A connected object refuses a second Connect.
    EXPECT_FALSE(socket->Connect("127.0.0.1", peer.port(), 5));
    // Close(false) closes without calling the handler; the later Close(true) has nothing left to
    // close, so the count stays at zero.
    EXPECT_TRUE(socket->Close(false));
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(socket->Close(true));  // nothing left to close: no handler
    EXPECT_EQ(closes, 0);
}

TEST_F(ClientSocketTest, AReconnectStartsWithANewFirstPacket) {
    // The same peer is used for both connections, numbered by its "conn" field, 0 and then 1.
    GamePeer peer(R"([{"op":"expect","main":1,"sub":1},{"op":"wait_close"}])");
    ASSERT_TRUE(connectTo(peer, 99, false));
    ASSERT_TRUE(socket->SendData(1, 1, "a", 1));
    ASSERT_FALSE(peer.waitForLine({"\"conn\": 0", "\"ev\": \"expect\""}).empty());
    socket->Close(false);
    connects.clear();
    ASSERT_TRUE(connectTo(peer, 99, false));
    ASSERT_TRUE(socket->SendData(1, 1, "a", 1));
    // The second connection's first packet is again marked first and accepted, so the send side
    // starts over with the seed.
    std::string line = peer.waitForLine({"\"conn\": 1", "\"ev\": \"recv\""});
    EXPECT_NE(line.find("\"first\": true"), std::string::npos) << line;
    EXPECT_NE(line.find("\"ok\": true"), std::string::npos) << line;
}

TEST_F(ClientSocketTest, AHandlerAnsweringFalseClosesTheConnection) {
    GamePeer peer(
        R"([{"op":"expect","main":9,"sub":9},{"op":"send","main":4,"sub":4,"len":2},{"op":"send","main":4,"sub":5,"len":2},
                      {"op":"wait_close"}])");
    // The first delivered packet gets false from the handler, which closes the connection; the
    // peer then reports the close.
    readResult = false;
    ASSERT_TRUE(connectTo(peer));
    EXPECT_TRUE(waitClosed());
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(peer.waitForLine({"\"ev\": \"closed\""}).empty());
}

}  // namespace
