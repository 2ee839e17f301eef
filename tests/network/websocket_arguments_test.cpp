// cc.WebSocket's argument errors for a missing receiver or protocol array: each names the argument and what
// it should have been.
#include "NetworkFixture.h"

namespace {

using WebSocketArgumentsTest = NetworkTest;

// The receiver is argument #1. For createByProtocolArray the colon call passes the class table as
// #1 and the URL as #2, so the array is #3. An explicit nil is named 'nil', a missing argument
// '[no object]', and a wrong object by its own type, such as 'cc.Node'.
TEST_F(WebSocketArgumentsTest, ANilReceiverOrArrayIsNamedInTheArgumentError) {
    struct Case {
        const char* call;
        const char* error;
    };
    const Case cases[] = {
        {"cc.WebSocket.getReadyState(nil)",
         "error in function 'getReadyState'.\n     argument #1 is 'nil'; 'cc.WebSocket' expected.\n"},
        {"cc.WebSocket.close(nil)",
         "error in function 'close'.\n     argument #1 is 'nil'; 'cc.WebSocket' expected.\n"},
        {"cc.WebSocket.sendString(nil, 'hi')",
         "error in function 'sendString'.\n     argument #1 is 'nil'; 'cc.WebSocket' expected.\n"},
        {"cc.WebSocket.registerScriptHandler(nil, function() end, 0)",
         "error in function 'registerScriptHandler'.\n     argument #1 is 'nil'; 'cc.WebSocket' expected.\n"},
        {"cc.WebSocket.unregisterScriptHandler(nil, 0)",
         "error in function 'unregisterScriptHandler'.\n     argument #1 is 'nil'; 'cc.WebSocket' "
         "expected.\n"},
        {"cc.WebSocket.close(cc.Node:create())",
         "error in function 'close'.\n     argument #1 is 'cc.Node'; 'cc.WebSocket' expected.\n"},
        {"cc.WebSocket:createByProtocolArray('ws://127.0.0.1:9/', nil)",
         "error in function 'createByProtocolArray'.\n     argument #3 is 'nil'; 'CCArray' expected.\n"},
        {"cc.WebSocket:createByProtocolArray('ws://127.0.0.1:9/')",
         "error in function 'createByProtocolArray'.\n     argument #3 is '[no object]'; 'CCArray' "
         "expected.\n"},
    };
    // Each message must match whole, including the newline, the indent of five blanks and the
    // final newline.
    for (const Case& c : cases)
        EXPECT_EQ(errorOf(c.call), c.error) << c.call;
}

}  // namespace
