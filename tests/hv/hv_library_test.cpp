// The hv library: the main scene, version and store flag, and the desktop's payment that fails at once.
#include "HvFixture.h"

#include "LuaScriptHandlerMgr.h"

// Each case pairs a chunk with the "count:values" string that results() gives. "0:" means the call
// returned nothing, so a query given arguments it does not take answers with no values, while
// IsAppStore ignores extra arguments.
TEST_F(HvTest, HostQueriesAnswerOnlyInTheirArgumentForms) {
    const struct {
        const char* chunk;
        const char* expected;
    } cases[] = {
        {"hv.AppVersion()", "1:300"},
        {"hv.AppVersion(1)", "0:"},
        {"hv.IsAppStore()", "1:true"},
        {"hv.IsAppStore(1, 'x')", "1:true"},
        {"hv.GetMainScene(1)", "0:"},
        {"tolua.type(hv.GetMainScene())", "1:cc.Scene"},
        {"hv.GetMainScene() == hv.GetMainScene()", "1:true"},
        {"tolua.type(cs.Socket:create())", "1:cs.Socket"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(results(c.chunk), c.expected) << c.chunk;
}

TEST_F(HvTest, APaymentFailsAtOnceWithTheRequestAndReplacesTheEarlierHandler) {
    run("calls = {}; function record(...) calls[#calls + 1] = table.concat({...}, ',') end");
    // Without a handler argument, the payment returns nothing and leaves calls empty.
    EXPECT_EQ(results("hv.PayByType(1, 2, 'gold', 4, 6.5, -6)"), "0:");
    EXPECT_EQ(eval("#calls"), "0");

    run("hv.PayByType(4294967295, 2, 'gold', 4, 6.5, -6, record)");
    // The handler gets the result code, the message, then the request's arguments in the order 1,
    // 2, 4, 6, 5. The string 'gold' is left out and the float 6.5 comes last.
    EXPECT_EQ(eval("calls[1]"), "0,支付失败!未知支付模式,4294967295,2,4,-6,6.5");
    cocos2d::ScriptHandlerMgr* handlers = cocos2d::ScriptHandlerMgr::getInstance();
    const int first = handlers->getObjectHandler(scene, cocos2d::ScriptHandlerMgr::HANDLER_PAY_RESULT);
    EXPECT_NE(first, 0);
    EXPECT_EQ(scene->payRequest.argument1, 4294967295u);
    EXPECT_EQ(scene->payRequest.argument6, -6);

    run("hv.PayByType(7, 8, 'gems', 9, 1.25, 10, function(...) record('again', ...) end)");
    EXPECT_EQ(eval("calls[2]"), "again,0,支付失败!未知支付模式,7,8,9,10,1.25");
    const int second = handlers->getObjectHandler(scene, cocos2d::ScriptHandlerMgr::HANDLER_PAY_RESULT);
    // Registering again gives the scene's pay slot a new, larger handler id than the first
    // registration had.
    EXPECT_GT(second, first);
    // The slot keeps calling the latest handler with the latest request.
    scene->relayPayResult(1, nullptr);
    // Relaying code 1 reaches the second handler with the stored 7, 8, 9, 10, 1.25 request, and
    // the message changes along with the code.
    EXPECT_EQ(eval("calls[3]"), "again,1,支付成功,7,8,9,10,1.25");
    EXPECT_EQ(eval("#calls"), "3");
}
