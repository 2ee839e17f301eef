// hv.ReloadLuaAfter from a socket handler: the restart waits for a later frame and takes the old state's
// sockets with it, connected or waiting for deletion, without calling any script.
#include "HvFixture.h"

TEST_F(HvTest, AReloadFromAHandlerRestartsLaterAndFreesTheOldSocketsSilently) {
    GamePeer peer(R"([{"op": "set", "answer_probes": true}, {"op": "send", "main": 4, "sub": 4, "body": "00"},
                      {"op": "wait_close", "timeout": 30}])");
    ASSERT_GT(peer.port(), 0);
    lua_State* oldState = state();
    // Keep-alive answers (main 0) may arrive too: frame time runs faster than the wall clock here.
    run("generation = 'old'"
        "; a = cs.Socket:create()"
        "; a:setCallBack(function() note('connect') end"
        ", function(main) if main ~= 0 then hv.ReloadLuaAfter(0); note(generation .. ' read') end end"
        ", function() note('close') end)"
        "; a:connect('127.0.0.1', " +
        std::to_string(peer.port()) +
        ")"
        "; b = cs.Socket:create(); b:del()"
        "; cc.Director:getInstance():getScheduler():scheduleScriptFunc(function() note('tick') end, 0, "
        "false)");
    ASSERT_EQ(luasocket::LiveCount(), 2u);

    ASSERT_TRUE(pumpUntil([&] { return noted("old read") == 1; }));
    EXPECT_EQ(state(), oldState) << "the state was closed under the handler that asked for the restart";
    ASSERT_TRUE(pumpUntil([&] { return eval("generation") == "nil"; }, 5.0));

    EXPECT_EQ(luasocket::LiveCount(), 0u) << "the old state's sockets outlived it";
    EXPECT_TRUE(pumpUntil([&] { return peerSaw(peer, {"\"ev\": \"closed\""}); }));
    EXPECT_EQ(noted("close"), 0) << "the restart called a script";
    EXPECT_EQ(noted("connect"), 1);
    // The old state's timers went with the restart, b's deletion too: their time passing touches nothing.
    const int ticks = noted("tick");
    EXPECT_GT(ticks, 0);
    cocos2d::testhooks::stepFrame(31.0f);
    cocos2d::testhooks::stepFrame(31.0f);
    EXPECT_EQ(noted("tick"), ticks);
    EXPECT_EQ(noted("old read"), 1);
}
