// cs.Socket called the wrong way: a self that is no live socket, wrong argument counts, del twice.
#include "HvFixture.h"

// Every method is called through the class table with a self that is nil, a table, a number, a
// string, the scene or another userdata. Each must return no values and leave the real socket
// alone.
TEST_F(HvTest, AMethodWhoseSelfIsNoSocketGivesNoResults) {
    run("sock = cs.Socket:create(); scene = hv.GetMainScene()");
    const char* selves[] = {"nil", "{}", "42", "'text'", "scene", "ScriptHandlerMgr:getInstance()"};
    const char* calls[] = {"getstate(%s)",
                           "connect(%s, '127.0.0.1', 1)",
                           "close(%s, true)",
                           "SendData(%s, 1, 1)",
                           "SendDataT(%s, 1, 1)",
                           "setCallBack(%s, print, print, print)",
                           "del(%s)"};
    for (const char* self : selves) {
        for (const char* call : calls) {
            char statement[160];
            // Each template has one %s for the self expression. The longest pair stays well under
            // 160 bytes.
            std::snprintf(statement, sizeof statement, call, self);
            const std::string chunk = std::string("cs.Socket.") + statement;
            EXPECT_EQ(results(chunk), "0:") << chunk;
        }
    }
    // The misdirected calls, del included, neither released sock nor changed its state.
    EXPECT_EQ(luasocket::LiveCount(), 1u);
    EXPECT_EQ(eval("sock:getstate()"), "0");
    run("sock:del()");
}

// Every chunk gives a method an argument count it does not accept, so each returns no values.
TEST_F(HvTest, AWrongArgumentCountDoesNothingAndGivesNoResults) {
    run("sock = cs.Socket:create()");
    const char* chunks[] = {
        "sock:getstate(1)",
        "sock:connect('127.0.0.1')",
        "sock:connect('127.0.0.1', 1, 3, 4)",
        "sock:close()",
        "sock:close(true, true)",
        "sock:setCallBack(print, print)",
        "sock:SendData(1)",
        "sock:SendData(1, 1, 'a')",
        "sock:SendDataT(1, 1, {}, 'int a', 8, {}, 1)",
        "sock:SendDataT(1)",
        "sock:del(1)",
    };
    for (const char* chunk : chunks)
        EXPECT_EQ(results(chunk), "0:") << chunk;
    EXPECT_EQ(luasocket::LiveCount(), 1u) << "del with an argument released the socket";
    // With an accepted count, connect answers false here, and the socket's state stays 0.
    EXPECT_EQ(results("sock:connect('no.such.host.invalid', 70000)"), "1:false");
    EXPECT_EQ(eval("sock:getstate()"), "0");
    run("sock:del()");
}

// a gets its first del at 0 s and a second at 15 s, and b gets its first at 15 s.
TEST_F(HvTest, EachSocketIsDeletedOnceUnderItsOwnKeyAndTheirHandlersGoWithThem) {
    run("a = cs.Socket:create(); b = cs.Socket:create()"
        "; a:setCallBack(print, print, print); b:setCallBack(nil, print, 'not a function')");
    cocos2d::ScriptHandlerMgr* handlers = cocos2d::ScriptHandlerMgr::getInstance();
    // Taken once both sockets have registered handlers, so the drop after deletion can be
    // measured.
    const std::size_t withHandlers = handlers->getHandlers().size();
    EXPECT_GE(withHandlers, 2u);
    run("a:del()");
    cocos2d::testhooks::stepFrame(15.0f);
    run("b:del(); a:del()");
    cocos2d::testhooks::stepFrame(15.5f);
    // At 30.5 s a, first deleted at 0 s, is gone despite the second del at 15 s. b, deleted at 15
    // s, waits until 45 s.
    EXPECT_EQ(luasocket::LiveCount(), 1u) << "a goes 30 s after its first del, b is still waiting";
    EXPECT_EQ(results("b:getstate()"), "1:0");
    // A deleted socket answers getstate with no values, while b still answers 0.
    EXPECT_EQ(results("a:getstate()"), "0:");
    cocos2d::testhooks::stepFrame(15.0f);
    EXPECT_EQ(luasocket::LiveCount(), 0u);
    EXPECT_EQ(handlers->getHandlers().size(), withHandlers - 2) << "the sockets' handlers outlived them";
}
