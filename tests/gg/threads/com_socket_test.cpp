// The polled socket client against game-server peers: connect failure notices, probe answers, cutting.
#include "GamePeerScenarios.h"
#include "gg_fixture.h"

#include "Socket/ComSocket.h"

#include "base/NotificationCenter.h"

#include <functional>
#include <thread>

namespace {

// Records what the notification centre delivers for the socket names, as "name:main,sub" or
// "name:code,text".
class Listener : public cocos2d::Ref {
public:
    Listener() {
        for (const char* name : {kEvtLogonSocket, kEvtAuxiSocket, kEvtRoomSocket, kEvtNetTimeout}) {
            cocos2d::__NotificationCenter::getInstance()->addObserver(
                this, static_cast<cocos2d::SEL_CallFuncO>(&Listener::onNotice), name, nullptr);
        }
    }
    ~Listener() override { cocos2d::__NotificationCenter::getInstance()->removeAllObservers(this); }

    void onNotice(cocos2d::Ref* object) {
        if (auto* packet = dynamic_cast<ComSocketPacket*>(object)) {
            // Reads main from bytes 4–5 and sub from bytes 6–7, so every packet must hold at least
            // eight bytes; the row ends with the total size, e.g. a 10-byte body from the peer is
            // recorded as "packet:5,6,18".
            const auto& b = packet->bytes;
            seen.push_back("packet:" + std::to_string(readU16(b.data() + 4)) + "," +
                           std::to_string(readU16(b.data() + 6)) + "," + std::to_string(b.size()));
        } else if (auto* error = dynamic_cast<ComSocketNetError*>(object)) {
            // Objects of any other type are ignored, so they never show up in `seen`.
            seen.push_back("error:" + std::to_string(error->code) + "," + error->text);
        }
    }

    std::vector<std::string> seen;
};

// Pumps until every notice posted so far is delivered and released.
void deliverAll() {
    // Runs a fixed three rounds of frame step plus queue dispatch rather than looping until the
    // queue is empty; drainPool afterwards frees the autoreleased notice objects.
    for (int i = 0; i < 3; ++i) {
        cocos2d::testhooks::stepFrame();
        MTNotificationQueue::getInstance()->dispatchNotifications(0.0f);
    }
    cocos2d::testhooks::drainPool();
}

// A socket connected to the peer, polled on each frame until `done` holds; null when it could not connect.
ComSocket* connectAndPoll(GamePeer& peer, const std::function<bool(ComSocket*)>& done) {
    // A port of zero or below means the peer did not start; callers assert on the null result.
    if (peer.port() <= 0) return nullptr;
    auto* socket = new ComSocket();
    socket->SetAddress("127.0.0.1", static_cast<std::uint16_t>(peer.port()));
    if (!socket->Connect()) {
        // On a failed connect the socket is released here, so the caller owns a socket only when
        // one is returned.
        socket->release();
        return nullptr;
    }
    // A timeout only records a failure; the socket is still returned so the caller can release it.
    EXPECT_TRUE(pumpUntil([&] {
        socket->Poll();
        return done(socket);
    }));
    return socket;
}

}  // namespace

using ComSocketTest = GgTest;

TEST_F(ComSocketTest, FailedConnectNoticesByKind) {
    // Nothing listens on 127.0.0.2: the loopback interface refuses at once.
    const int port = 9;
    struct Case {
        ComSocketKind kind;
        std::vector<std::string> seen;
    };
    // Logon and room kinds post an error and then a packet, auxi posts only the packet, and the
    // link-test kind posts nothing.
    const Case cases[] = {
        {COM_SOCKET_LOGON, {"error:1,请检查网络", "packet:0,112,64"}},
        {COM_SOCKET_ROOM, {"error:1,请检查网络", "packet:0,112,64"}},
        {COM_SOCKET_AUXI, {"packet:0,112,64"}},
        {COM_SOCKET_LINK_TEST, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // A fresh listener per case keeps one kind's notices out of the next case's rows.
        Listener listener;
        auto* socket = new ComSocket();
        socket->SetKind(c.kind);
        ASSERT_TRUE(socket->SetAddress("127.0.0.2", static_cast<std::uint16_t>(port)));
        // Connect fails at once, but its notices sit in the queue until deliverAll runs.
        EXPECT_FALSE(socket->Connect());
        EXPECT_FALSE(socket->IsConnected());
        deliverAll();
        EXPECT_EQ(listener.seen, c.seen);
        socket->release();
    }
}

TEST_F(ComSocketTest, HostLongerThanThirtyTwoCharactersIsRefused) {
    ComSocket socket;
    // Exactly 32 characters are accepted; one more is refused.
    EXPECT_TRUE(socket.SetAddress(std::string(32, 'a').c_str(), 80));
    EXPECT_FALSE(socket.SetAddress(std::string(33, 'a').c_str(), 80));
    socket.SetKind(COM_SOCKET_LINK_TEST);
    EXPECT_FALSE(socket.Connect()) << "a refused address is not cut and tried";
}

TEST_F(ComSocketTest, ServerProbeIsAnsweredWithOneZeroByte) {
    GamePeer peer(R"([{"op": "probe"}, {"op": "expect", "main": 0, "sub": 1, "timeout": 10},
                      {"op": "wait_close", "timeout": 30}])");
    Listener listener;
    ComSocket* socket =
        connectAndPoll(peer, [&](ComSocket*) { return !peer.linesWith({"\"ev\": \"expect\""}).empty(); });
    ASSERT_NE(socket, nullptr);
    // The comma after the sub value keeps subs such as 10 or 12 from matching sub 1.
    const auto answers = peer.linesWith({"\"ev\": \"recv\"", "\"main\": 0", "\"sub\": 1,"});
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_NE(answers[0].find("\"body\": \"00\""), std::string::npos) << answers[0];
    EXPECT_NE(answers[0].find("\"ok\": true"), std::string::npos) << answers[0];
    socket->release();
    deliverAll();
    // The only row is the notice seen on every connect, so the probe itself never reaches
    // listeners.
    EXPECT_EQ(listener.seen, std::vector<std::string>{"packet:0,111,64"}) << "the probe is not passed on";
}

TEST_F(ComSocketTest, PacketsOfOneReadArriveInOrderAndBadSizesAreDropped) {
    // Two packets in one write, then a size field of 20000 and the orderly close.
    GamePeer peer(R"([{"op": "send", "main": 5, "sub": 6, "len": 10, "count": 2},
                      {"op": "send", "main": 7, "sub": 8, "len": 3},
                      {"op": "raw", "hex": "204e0000000000000000000000000000"},
                      {"op": "close"}])");
    Listener listener;
    // Polls until the peer's close drops the connection.
    ComSocket* socket = connectAndPoll(peer, [](ComSocket* s) { return !s->IsConnected(); });
    ASSERT_NE(socket, nullptr);
    socket->release();
    deliverAll();
    // The two 10-byte bodies arrive as 18-byte packets and the 3-byte one as 11; the 20000 size
    // gives no packet row before the close notices.
    EXPECT_EQ(listener.seen,
              (std::vector<std::string>{"packet:0,111,64", "packet:5,6,18", "packet:5,6,18", "packet:7,8,11",
                                        "packet:0,100,64", "error:2,offline"}));
}
