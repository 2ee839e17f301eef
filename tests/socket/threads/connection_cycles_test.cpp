// Hundreds of connect / exchange / close cycles leave no network thread, descriptor, Ref or heap block
// behind.
#include "GamePeer.h"
#include "Socket/ClientSocket.h"

#include "TestHooks.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <cstring>
#include <string>

namespace {

constexpr int kCycles = 200;
// The peer answers every connection's first packet (9, 9) with one packet, then waits for the client to
// close.
constexpr const char* kScenario = R"([{"op":"expect","main":9,"sub":9,"timeout":5},
    {"op":"send","main":7,"sub":8,"len":64,"fill":33},
    {"op":"wait_close","timeout":5}])";

int openDescriptors() {
    DIR* dir = opendir("/proc/self/fd");
    if (!dir) return -1;
    int n = 0;
    while (const dirent* entry = readdir(dir))
        if (entry->d_name[0] != '.') ++n;
    closedir(dir);
    return n;  // includes the descriptor of the listing itself, before and after alike
}

struct Counts {
    int connects = 0, connectCode = -2, reads = 0, closes = 0;
    bool readMatched = false;
};

void attach(CClientSocket& socket, Counts& counts) {
    socket.SetCallBack(
        [&counts](int code) {
            ++counts.connects;
            counts.connectCode = code;
        },
        [&counts](std::uint16_t main, std::uint16_t sub, const void* data, std::uint16_t size) {
            ++counts.reads;
            counts.readMatched = main == 7 && sub == 8 && size == 64 &&
                                 std::string(static_cast<const char*>(data), size) == std::string(64, '!');
            return true;
        },
        [&counts] { ++counts.closes; });
}

// One cycle; "" when it went as it should, else what went wrong. Millisecond frames keep the one-second
// keep-alive from sending a probe inside a cycle.
std::string cycle(CClientSocket& socket, Counts& counts, const GamePeer& peer) {
    counts = Counts{};
    if (!socket.Connect("127.0.0.1", peer.port(), 99)) return "Connect refused";
    if (!pumpUntil([&] { return counts.connects > 0; }, 10, 0.001f)) return "no connect result";
    if (counts.connectCode != 0) return "connect failed";
    const std::uint32_t hello = 0x01020304;
    if (!socket.SendData(9, 9, &hello, sizeof hello)) return "send failed";
    if (!pumpUntil([&] { return counts.reads > 0 || counts.closes > 0; }, 10, 0.001f)) return "no reply";
    if (counts.reads != 1 || !counts.readMatched) return "wrong reply: " + socket.GetEndReason();
    socket.Close(true);
    if (counts.closes != 1) return "close handler ran " + std::to_string(counts.closes) + " times";
    if (socket.GetSocketState() != SocketState_NoConnect) return "still connected after Close";
    return "";
}

// true: every cycle on one object; false: a fresh object per cycle, released after its close.
class ConnectionCyclesTest : public ::testing::TestWithParam<bool> {};

TEST_P(ConnectionCyclesTest, LeaveNoThreadDescriptorOrRefBehind) {
    GamePeer peer(kScenario);
    ASSERT_TRUE(peer.started());
    // The Director and its parts come to life with the first frame; they are not the cycles' to free.
    cocos2d::testhooks::stepFrame(0.001f);
    cocos2d::testhooks::drainPool();
    const int threadsBefore = CClientSocket::LiveNetworkThreads();
    const int fdsBefore = openDescriptors();
    const unsigned long refsBefore = cocos2d::testhooks::liveRefs();

    Counts counts;
    CClientSocket* reused = nullptr;
    if (GetParam()) {
        reused = new CClientSocket();
        attach(*reused, counts);
    }
    for (int i = 0; i < kCycles; ++i) {
        CClientSocket* socket = reused ? reused : new CClientSocket();
        if (!reused) attach(*socket, counts);
        std::string failure = cycle(*socket, counts, peer);
        if (!reused) socket->release();
        ASSERT_EQ(failure, "") << "cycle " << i;
    }
    if (reused) reused->release();
    cocos2d::testhooks::drainPool();

    // Every cycle's packet reached the peer intact, and the peer saw every close.
    const std::string last = "\"conn\": " + std::to_string(kCycles - 1) + ",";
    EXPECT_NE(peer.waitForLine({last, "\"ev\": \"done\""}), "");
    const auto expects = peer.linesWith({"\"ev\": \"expect\""});
    EXPECT_EQ(expects.size(), static_cast<std::size_t>(kCycles));
    for (const auto& line : expects)
        EXPECT_NE(line.find("\"ok\": true"), std::string::npos) << line;
    EXPECT_EQ(peer.linesWith({"\"ev\": \"closed\""}).size(), static_cast<std::size_t>(kCycles));

    EXPECT_TRUE(pumpUntil([&] { return CClientSocket::LiveNetworkThreads() <= threadsBefore; }))
        << CClientSocket::LiveNetworkThreads() - threadsBefore << " network threads still running";
    // A thread that held the last reference to its link closes the socket just before it ends.
    EXPECT_EQ(openDescriptors(), fdsBefore);
    EXPECT_EQ(cocos2d::testhooks::liveRefs(), refsBefore);
}

INSTANTIATE_TEST_SUITE_P(OneObjectAndFreshObjects, ConnectionCyclesTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "OneObject" : "FreshObjects";
                         });

}  // namespace
