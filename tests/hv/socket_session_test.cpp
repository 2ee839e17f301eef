// A script's whole session with a game server through cs.Socket: a record out, records and a compressed reply
// in (after a handler error), the server closing, a reconnect from the close handler, del, and the deletion
// 30 seconds later.
#include "HvFixture.h"

namespace {

constexpr const char* kSessionScenario = R"({"connections": [
  [{"op": "set", "answer_probes": true},
   {"op": "expect", "main": 3, "sub": 1, "timeout": 10},
   {"op": "send", "main": 5, "sub": 6, "body": "e80300000c000000000000000000e03f"},
   {"op": "compressed", "main": 7, "sub": 8, "len": 300},
   {"op": "expect", "main": 3, "sub": 2, "timeout": 10},
   {"op": "close", "timeout": 10}],
  [{"op": "set", "answer_probes": true},
   {"op": "expect", "main": 9, "sub": 9, "timeout": 10},
   {"op": "wait_close", "timeout": 20}]
]})";

constexpr const char* kSessionScript = R"(
Rec = "int id\nword kind\nchar name[8]"
Reply = "int score\nword level\ndouble ratio"
events = {}
sock = cs.Socket:create()
sock:setCallBack(
  function(code)
    events[#events + 1] = "connect:" .. code
    if code ~= 0 then return end
    if reconnecting then sock:SendData(9, 9, "abc", 99)
    else sock:SendDataT(3, 1, {id = 0x01020304, kind = 7, name = "abc"}, Rec) end
  end,
  function(main, sub, data, size)
    -- The keep-alive runs on frame time, which the test steps faster than the wall clock: answers to its
    -- probes may arrive at any point of the session.
    if main == 0 then return end
    events[#events + 1] = "read:" .. main .. "/" .. sub .. "/" .. size .. "/" .. #data
    -- A script error in the handler must not cost the connection.
    if main == 5 then reply = gg.BufToTable(data, size, Reply); error("a script error") end
    if main == 7 then inflated = data; sock:SendDataT(3, 2) end
  end,
  function()
    events[#events + 1] = "close"
    if not reconnecting then
      reconnecting = true
      reconnected = sock:connect(HOST, PORT)
    end
  end)
started = sock:connect(HOST, PORT, 30)
)";

}  // namespace

TEST_F(HvTest, AScriptTalksToTheServerReconnectsFromItsCloseHandlerAndItsSocketGoesThirtySecondsAfterDel) {
    GamePeer peer(kSessionScenario);
    ASSERT_GT(peer.port(), 0);
    run("HOST = '127.0.0.1'; PORT = " + std::to_string(peer.port()));
    const unsigned long refsBefore = cocos2d::testhooks::liveRefs();
    run(kSessionScript);
    EXPECT_EQ(eval("started"), "true");
    // The network thread may have connected already; the scripts hear of it only in a later frame.
    const std::string state = eval("sock:getstate()");
    EXPECT_TRUE(state == "1" || state == "2") << state;
    EXPECT_EQ(eval("#events"), "0");

    ASSERT_TRUE(pumpUntil([&] { return received(peer, 1).size() == 1; }))
        << "events: " << eval("table.concat(events, ' ')");
    EXPECT_EQ(eval("table.concat(events, ' ')"), "connect:0 read:5/6/16/16 read:7/8/300/300 close connect:0");
    EXPECT_EQ(eval("reconnected"), "true");
    EXPECT_EQ(eval("sock:getstate()"), "2");
    // The record the script laid out, byte for byte, then the empty acknowledgement.
    const std::vector<std::string> first = {
        "3/1/"
        "04030201"
        "0700"
        "6162630000000000"
        "0000",
        "3/2/"};
    EXPECT_EQ(received(peer, 0), first);
    EXPECT_EQ(received(peer, 1), std::vector<std::string>{"9/9/616263"}) << "the length argument is not sent";
    // The reply decoded into the table the script expects; the compressed body arrives inflated.
    EXPECT_EQ(eval("reply.score .. ' ' .. reply.level .. ' ' .. reply.ratio"), "1000 12 0.5");
    EXPECT_EQ(eval("inflated:sub(1, 15)"), "the lobby table");

    run("sock:del()");
    EXPECT_TRUE(pumpUntil([&] { return peerSaw(peer, {"\"ev\": \"eof\"", "\"conn\": 1"}); }));
    EXPECT_EQ(eval("events[#events]"), "connect:0") << "del closes without the close handler";

    // A released socket stays closed and silent until it goes.
    EXPECT_EQ(results("sock:connect(HOST, PORT)"), "1:false");
    run("sock:SendData(1, 1, 'late', 4); sock:SendDataT(1, 2)");
    EXPECT_EQ(eval("sock:getstate()"), "0");
    cocos2d::testhooks::runFrames(30);
    EXPECT_TRUE(peer.linesWith({"\"conn\": 2"}).empty()) << "a released socket connected again";
    EXPECT_EQ(received(peer, 1).size(), 1u);

    // Deleted 30 s after the first del; a second del neither re-arms nor repeats it.
    cocos2d::testhooks::stepFrame(20.0f);
    EXPECT_EQ(luasocket::LiveCount(), 1u);
    run("sock:del()");
    cocos2d::testhooks::stepFrame(10.5f);
    EXPECT_EQ(luasocket::LiveCount(), 0u);
    EXPECT_EQ(cocos2d::testhooks::liveRefs(), refsBefore);
    EXPECT_EQ(results("sock:getstate()"), "0:") << "a deleted socket answers nothing";
    run("sock:del(); sock:close(true); sock:SendData(1, 1)");
}
