// cc.WebSocket against a peer that breaks the connection on purpose: every failed phase of the opening
// handshake ends in error then close within the connect limit, and a frame that claims an absurd length is
// refused at once.
#include "LogCapture.h"
#include "WebSocketFixture.h"

#include <chrono>

namespace {

using cocos2d::network::NetworkLimits;
using cocos2d::network::WebSocket;

using WebSocketHostilePeerTest = WebSocketPeerTest<LocalServer::Kind::Raw>;

TEST_F(WebSocketHostilePeerTest, EveryFailedHandshakePhaseGivesErrorThenCloseWithinTheLimit) {
    // A second, far from the peers' own ends: those that never answer hold the connection for two minutes
    // (longer than the wait below), and one closes halfway through the default limit, so that only the limit
    // set here, not the default, ends it before the peer does.
    NetworkLimits limits;
    limits.connectTimeout = std::chrono::milliseconds(1000);
    const std::string halfTheDefault =
        std::to_string(std::chrono::duration<double>(NetworkLimits().connectTimeout).count() / 2);
    WebSocket::setLimits(limits);
    const std::string wssToSilent = "wss://127.0.0.1:" + std::to_string(server.port()) + "/silent";
    struct Case {
        std::string target;
        const char* what;
    };
    const Case cases[] = {
        {"'/silent'", "the handshake is never answered"},
        {"'" + wssToSilent + "'", "the TLS handshake is never answered"},
        {"'/silent?close=" + halfTheDefault + "'",
         "the peer would close the unanswered handshake after a while"},
        {"'/silent?close=0.3'", "the peer closes while the answer is awaited"},
        {"'/close-during'", "the peer closes once it read the request"},
        {"'/not-upgrade'", "a plain answer instead of the upgrade"},
        {"'/bad-accept'", "an upgrade with the wrong accept key"},
        {"'/drip'", "answer headers that never end"},
    };
    // All at once: each must end by itself, whatever the others do.
    LogCapture log;
    run("sockets = {}");
    for (const Case& c : cases)
        run("sockets[#sockets + 1] = { connect(" + c.target + ") }");
    EXPECT_TRUE(pumpUntilLua(
        "(function() for _, s in ipairs(sockets) do if s[2][#s[2]] ~= 'close' then return false end end "
        "return true end)()"));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        const std::string socket = "sockets[" + std::to_string(i + 1) + "]";
        EXPECT_EQ(eval("joined(" + socket + "[2])"), "error|close");
        EXPECT_EQ(eval(socket + "[1]:getReadyState()"), "3");
    }
    // The limit ended the four handshakes that no peer ended first; the peer that would close halfway through
    // the default limit was not waited for.
    EXPECT_EQ(log.count("no complete answer to the opening handshake in time"), 4u) << log.all();
}

TEST_F(WebSocketHostilePeerTest, AFrameClaimingAnAbsurdLengthIsRefusedAtOnce) {
    // No limit of time can end this one: the socket is open, so only the refusal of the header can.
    run("ws, log = connect('/huge-frame')");
    ASSERT_TRUE(pumpUntilLua("log[#log] == 'close'", 10.0));
    EXPECT_EQ(eval("joined(log)"), "open|error|close");
    EXPECT_EQ(eval("ws:getReadyState()"), "3");
}

}  // namespace
