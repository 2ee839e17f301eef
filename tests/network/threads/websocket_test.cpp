// cc.WebSocket against a local WebSocket server: the notifications in order, messages both ways, closes from
// either side, refusals, limits, and sockets that Lua collects or a Lua restart ends while messages wait.
#include "WebSocketFixture.h"

#include "LuaScriptHandlerMgr.h"

#include "TestHooks.h"

namespace {

using cocos2d::network::NetworkLimits;
using cocos2d::network::WebSocket;

TEST_F(WebSocketTest, OpenMessagesBothWaysAndAClientCloseArriveInOrder) {
    run("ws, log = connect('/echo', {'chat', 'superchat'})");
    EXPECT_EQ(eval("ws:getReadyState()"), "0");
    ASSERT_TRUE(pumpUntilLua("log[1] == 'open'"));
    EXPECT_EQ(eval("ws:getReadyState()"), "1");
    EXPECT_EQ(eval("ws.protocol"), "chat");
    EXPECT_EQ(eval("ws.url == base .. '/echo'"), "true");
    // A zero byte makes a binary message; the echo keeps the kind, so the server saw it as sent.
    run("ws:sendString('hello') ws:sendString('a\\0b') ws:sendString('') ws:sendString(42)");
    ASSERT_TRUE(pumpUntilLua("#log == 5"));
    run("ws:close()");
    EXPECT_EQ(eval("ws:getReadyState()"), "2");
    ASSERT_TRUE(pumpUntilLua("#log == 6"));
    EXPECT_EQ(eval("joined(log)"), "open|hello|bin:97,0,98||42|close");
    EXPECT_EQ(eval("ws:getReadyState()"), "3");

    // After the close nothing is sent and nothing arrives.
    run("ws:sendString('late') ws:close()");
    cocos2d::testhooks::runFrames(20);
    EXPECT_EQ(eval("joined(log)"), "open|hello|bin:97,0,98||42|close");
}

TEST_F(WebSocketTest, FragmentedMessagesArriveWhole) {
    run("ws, log = connect('/fragments')");
    ASSERT_TRUE(pumpUntilLua("#log == 3"));
    EXPECT_EQ(eval("joined(log)"), "open|fragmented text|bin:1,2,255");
}

TEST_F(WebSocketTest, ServerCloseEndsWithTheCloseNotification) {
    run("ws, log = connect('/close-after')");
    ASSERT_TRUE(pumpUntilLua("log[#log] == 'close'"));
    EXPECT_EQ(eval("joined(log)"), "open|bye|close");
    EXPECT_EQ(eval("ws:getReadyState()"), "3");
}

TEST_F(WebSocketTest, FailedConnectionsGiveErrorThenCloseAndNeverOpen) {
    LocalServer tls(LocalServer::Kind::WebSocket, true);
    ASSERT_TRUE(tls.started());
    const std::string refused = "ws://127.0.0.1:" + std::to_string(closedPort()) + "/echo";
    const std::string cases[] = {
        "'/refuse'",                                  // the server answers the upgrade with 403
        "'" + refused + "'",                          // nothing listens
        "'" + tls.url("/echo") + "'",                 // a certificate no authority vouches for
        "'" + tls.url("/echo") + "', 'nowhere.pem'",  // a CA file that cannot be read
        "'http://127.0.0.1/echo'",                    // not a WebSocket URL
    };
    for (const std::string& c : cases) {
        SCOPED_TRACE(c);
        run("ws, log = connect(" + c + ")");
        ASSERT_TRUE(pumpUntilLua("log[#log] == 'close'"));
        EXPECT_EQ(eval("joined(log)"), "error|close");
        EXPECT_EQ(eval("ws:getReadyState()"), "3");
    }
    // The certificate itself as the CA file: the peer and its name are verified, and pass.
    run("ws, log = connect('" + tls.url("/echo") + "', '" + tls.certificate() + "')");
    ASSERT_TRUE(pumpUntilLua("log[1] == 'open'"));
    run("ws:sendString('over tls')");
    ASSERT_TRUE(pumpUntilLua("#log == 2"));
    EXPECT_EQ(eval("joined(log)"), "open|over tls");
}

TEST_F(WebSocketTest, MessagesOverTheLimitAreRefusedBothWays) {
    NetworkLimits limits;
    limits.maxMessageBytes = 1000;
    WebSocket::setLimits(limits);
    run("ws, log = connect('/echo')");
    ASSERT_TRUE(pumpUntilLua("log[1] == 'open'"));
    run("ws:sendString(string.rep('y', 1001)) ws:sendString(string.rep('z', 1000))");
    ASSERT_TRUE(pumpUntilLua("#log == 2"));
    EXPECT_EQ(eval("#log[2]"), "1000");

    run("big, bigLog = connect('/big?n=5000')");
    ASSERT_TRUE(pumpUntilLua("bigLog[#bigLog] == 'close'"));
    EXPECT_EQ(eval("joined(bigLog)"), "open|error|close");
}

TEST_F(WebSocketTest, ACollectedSocketHearsNothingMoreOfItsQueuedMessages) {
    const auto handlersBefore = cocos2d::ScriptHandlerMgr::getInstance()->getHandlers().size();
    // The first message's handler lets go of the socket and collects it, from inside the notification.
    run("ws, log = connect('/push?n=50') seen = 0 "
        "ws:registerScriptHandler(function() seen = seen + 1 ws = nil collectgarbage('collect') end, 1)");
    // The open and all 50 messages wait in the main-thread queue before any of them is delivered.
    ASSERT_TRUE(waitQueued(51));
    cocos2d::testhooks::runFrames(5);
    EXPECT_EQ(eval("seen"), "1");
    EXPECT_EQ(eval("joined(log)"), "open");
    EXPECT_EQ(eval("ws"), "nil");
    EXPECT_EQ(cocos2d::ScriptHandlerMgr::getInstance()->getHandlers().size(), handlersBefore);
}

TEST_F(WebSocketTest, ALuaRestartEndsOpenSocketsWithMessagesWaiting) {
    run("sockets = {} for i = 1, 3 do sockets[i] = { connect('/push?n=20') } end");
    ASSERT_TRUE(waitQueued(3 * 21));
    restartLua();
    // The old state's sockets went with it; what they had queued finds nobody.
    cocos2d::testhooks::runFrames(10);
    EXPECT_EQ(cocos2d::testhooks::queuedCrossThreadFunctions(), 0u);
    EXPECT_EQ(eval("sockets"), "nil");
    // The new state works as before.
    run("base = '" + server.url("") + "'");
    run("function watchOpen(ws) local log = {} ws:registerScriptHandler(function() log[1] = 'open' end, 0) "
        "return log end ws = cc.WebSocket:create(base .. '/echo') log = watchOpen(ws)");
    ASSERT_TRUE(pumpUntilLua("log[1] == 'open'"));
}

TEST_F(WebSocketTest, CreateFormsHandlerTypesAndArgumentErrors) {
    run("a = cc.WebSocket:createByAProtocol(base .. '/echo', 'superchat') la = watch(a)");
    run("arr = CCArray:create() arr:addObject(CCString:create('superchat')) "
        "b = cc.WebSocket:createByProtocolArray(base .. '/echo', arr) lb = watch(b)");
    ASSERT_TRUE(pumpUntilLua("la[1] == 'open' and lb[1] == 'open'"));
    EXPECT_EQ(eval("a.protocol .. ' ' .. b.protocol"), "superchat superchat");

    // Event type 2 is handler type 18; registering it again replaces the first function.
    void* socket = nullptr;
    run("c = cc.WebSocket:create(base .. '/echo') lc = watch(c)");
    lua_getglobal(L, "c");
    socket = tolua_tousertype(L, -1, nullptr);
    lua_pop(L, 1);
    auto* handlers = cocos2d::ScriptHandlerMgr::getInstance();
    const int first = handlers->getObjectHandler(socket, 18);
    EXPECT_NE(first, 0);
    run("c:registerScriptHandler(function() closed2 = true end, 2)");
    EXPECT_NE(handlers->getObjectHandler(socket, 18), first);
    run("c:unregisterScriptHandler(2)");
    EXPECT_EQ(handlers->getObjectHandler(socket, 18), 0);
    run("c:registerScriptHandler(function() end, 7)");
    EXPECT_NE(handlers->getObjectHandler(socket, 23), 0);

    struct Case {
        const char* call;
        const char* start;
    };
    const Case cases[] = {
        {"cc.WebSocket:create(base, true)",
         "The second parameter should be a table contains protocols of string type or a string indicates ca "
         "certificate path!"},
        {"cc.WebSocket:create()", "error in function 'create'."},
        {"cc.WebSocket:create(nil)", "error in function 'create'."},
        {"cc.WebSocket:create(base, 'x.pem', 3)", "error in function 'create'."},
        {"cc.WebSocket:createByAProtocol(base, 'p', 1)", "error in function 'createByAProtocol'."},
        {"cc.WebSocket:createByProtocolArray(base, {})", "error in function 'createByProtocolArray'."},
        {"c:getReadyState(1)", "error in function 'getReadyState'."},
        {"c:sendString()", "error in function 'sendString'."},
        {"c:registerScriptHandler(1, 0)", "error in function 'registerScriptHandler'."},
        {"c:unregisterScriptHandler('x')", "error in function 'unregisterScriptHandler'."},
        {"c.close(1)", "error in function 'close'."},
    };
    for (const Case& c : cases) {
        const std::string error = errorOf(c.call);
        EXPECT_EQ(error.rfind(c.start, 0), 0u) << c.call << ": " << error;
    }
    EXPECT_EQ(eval("tolua.type(c)"), "cc.WebSocket");
}

}  // namespace
