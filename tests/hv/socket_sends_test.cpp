// What cs.Socket's SendData and SendDataT put on the wire, by argument form: bodies, refusals and records.
#include "HvFixture.h"

namespace {

struct SendCase {
    const char* statement;
    const char* wire;  // "main/sub/body hex"; null when nothing may be sent
};

// Each case has its own commands, so what arrives shows which statement sent it.
const SendCase kSendCases[] = {
    {"sock:SendData(1, 1)", "1/1/"},
    {"sock:SendData(1, 2, 'abc', 99)", "1/2/616263"},
    {"sock:SendData(1, 3, 12345, 0)", "1/3/3132333435"},
    {"sock:SendData(1, 4, 'abc')", nullptr},
    {"sock:SendData(1, 5, 'abc', 'three')", nullptr},
    {"sock:SendData(1, 6, string.rep('x', 2031), 2031)", nullptr},
    // 65539 bytes would be 3 once narrowed to 16 bits.
    {"sock:SendData(1, 7, string.rep('y', 65539), 3)", nullptr},
    {"sock:SendData('one', 8)", nullptr},
    {"sock:SendDataT(2, 1)", "2/1/"},
    {"sock:SendDataT(2, 2, {id = 1})", nullptr},
    {"sock:SendDataT(2, 3, {id = 1}, 42)", nullptr},
    {"sock:SendDataT(2, 4, {a = 1}, 'int a\\nint b')", "2/4/0100000000000000"},
    {"sock:SendDataT(2, 5, {b = 1, i = 2}, 'byte b\\nint i', 1)", "2/5/0102000000"},
    {"sock:SendDataT(2, 6, {p = {x = 1, y = 2}}, 'Pt p', 8, {Pt = '-- MaxAlignment = 4\\nint x\\nint y'})",
     "2/6/0100000002000000"},
    {"sock:SendDataT(2, 7, {raw = string.rep('r', 2031)}, 'BYTE raw[2031]')", nullptr},
};

}  // namespace

TEST_F(HvTest, SendsPutOnTheWireExactlyWhatTheirArgumentsSayOrNothing) {
    GamePeer peer(R"([{"op": "set", "answer_probes": true}, {"op": "wait_close", "timeout": 30}])");
    ASSERT_GT(peer.port(), 0);
    run("connected = false; closes = 0; sock = cs.Socket:create()"
        "; sock:setCallBack(function(code) connected = code == 0 end, nil, function() closes = closes + 1 "
        "end)"
        "; sock:connect('127.0.0.1', " +
        std::to_string(peer.port()) + ")");
    ASSERT_TRUE(pumpUntil([&] { return eval("connected") == "true"; }));

    std::vector<std::string> expected;
    for (const SendCase& c : kSendCases) {
        run(c.statement);
        if (c.wire) expected.push_back(c.wire);
    }
    // The largest body goes out whole.
    run("sock:SendData(9, 9, string.rep('z', 2030), 2030)");
    expected.push_back("9/9/" + std::string(2 * 2030, '0'));
    for (std::size_t i = 4; i < expected.back().size(); i += 2)
        expected.back().replace(i, 2, "7a");

    ASSERT_TRUE(pumpUntil([&] { return received(peer, 0).size() >= expected.size(); }));
    cocos2d::testhooks::runFrames(5);
    EXPECT_EQ(received(peer, 0), expected);
    EXPECT_EQ(eval("sock:getstate()"), "2") << "no refused send closes the connection";
    run("sock:close(true)");
    EXPECT_EQ(eval("closes"), "1");
    EXPECT_EQ(eval("sock:getstate()"), "0");
    run("sock:del()");
}
