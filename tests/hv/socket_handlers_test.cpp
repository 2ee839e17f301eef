// cs.Socket's handlers: the latest ones are called, and the functions they replace are let go at once.
#include "HvFixture.h"
#include "LuaReferences.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A loopback port nobody listens on, so a connect is refused at once.
int refusedPort() {
    // Binding to port 0 lets the system pick a free loopback port. Closing the socket without
    // listening leaves nobody on it, so a later connect is refused.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &length) == 0)
        port = ntohs(a.sin_port);
    ::close(s);
    // Returns 0 when bind or getsockname fails, which the test rejects with ASSERT_GT.
    return port;
}

}  // namespace

TEST_F(HvTest, ReplacedSocketHandlersAreReleasedAndOnlyTheLatestAreCalled) {
    run("sock = cs.Socket:create(); alive = setmetatable({}, {__mode = 'k'})");
    // Counted after the socket exists but before any handler is set.
    const int before = referencedFunctions(state());
    run(R"(
        for i = 1, 100 do
          local function onConnect(code) calls = i .. ':' .. code end
          local function onRead() end
          local function onClose() end
          alive[onConnect] = true; alive[onRead] = true; alive[onClose] = true
          sock:setCallBack(onConnect, onRead, onClose)
        end
    )");
    // After 100 rounds only the last round's three handlers stay referenced, so the count grows by
    // 3, not 300.
    EXPECT_EQ(referencedFunctions(state()), before + 3) << "replaced handlers are still referenced";
    const std::string countAlive =
        "(function() collectgarbage('collect'); local n = 0; for _ in pairs(alive) do n = n + 1 end; return "
        "n end)()";
    // alive has weak keys, so after a full collection only functions still held elsewhere remain.
    // 3 shows the 297 replaced ones were collectible.
    EXPECT_EQ(eval(countAlive), "3") << "replaced handlers are still alive";

    run("sock:setCallBack(function(code) calls = 'latest:' .. code end, print, 'not a function')");
    // The string in the close slot takes no reference, so two remain, and the last round's three
    // are released.
    EXPECT_EQ(referencedFunctions(state()), before + 2);
    EXPECT_EQ(eval(countAlive), "0");
    const int port = refusedPort();
    ASSERT_GT(port, 0);
    EXPECT_EQ(eval("sock:connect('127.0.0.1', " + std::to_string(port) + ")"), "true");
    ASSERT_TRUE(pumpUntil([&] { return eval("calls") != "nil"; }));
    // A refused connect reaches the connect handler with code -1.
    EXPECT_EQ(eval("calls"), "latest:-1");

    // The ones in use go with the socket.
    run("sock:del()");
    // Stepping 31 s of frame time passes the 30 s wait after del, so the socket and its two
    // handler references are gone.
    cocos2d::testhooks::stepFrame(31.0f);
    EXPECT_EQ(luasocket::LiveCount(), 0u);
    EXPECT_EQ(referencedFunctions(state()), before);
}
