// cc.XMLHttpRequest against a local HTTP server: what the server receives, what the script reads back, the
// failures, abort and a request the script drops while it is in flight.
#include "NetworkFixture.h"

#include "LuaScriptHandlerMgr.h"

#include <chrono>

namespace {

using cocos2d::network::HttpClient;
using cocos2d::network::NetworkLimits;

// Each test shares this fixture's HTTP server and a Lua helper, request(), that builds one
// cc.XMLHttpRequest, opens it and sends it in a single call, returning a table the tests poll and
// read.
class XhrTest : public ServedNetworkTest<LocalServer::Kind::Http> {
protected:
    // The base SetUp must run first, since the helper script needs the Lua state it prepares; if
    // that setup failed fatally, running the script would only stack a second failure on it. The
    // helper reads the global base only when it is called, so a test may point base at another
    // server first, as the HTTPS test does. The prepare callback runs between open and send, so
    // headers and responseType set there apply to that send; a path holding '://' is used as given
    // rather than appended to base.
    void SetUp() override {
        ServedNetworkTest::SetUp();
        if (HasFatalFailure()) return;
        // One request per call: its handler counts its calls and keeps the argument of the last one.
        run(R"(
            function request(method, path, body, prepare)
                local r = { calls = 0 }
                r.xhr = cc.XMLHttpRequest:new()
                r.xhr:registerScriptHandler(function(arg) r.calls = r.calls + 1; r.arg = arg end)
                r.xhr:open(method, path:find('://') and path or base .. path)
                if prepare then prepare(r.xhr) end
                if body then r.xhr:send(body) else r.xhr:send() end
                return r
            end)");
    }

    // r is a Lua expression naming a table from request(). Because calls only grows, a second send
    // on the same object is awaited with calls = 2: answered("r", 2) waits until the handler has
    // run twice in total.
    bool answered(const std::string& r, int calls = 1) {
        return pumpUntilLua(r + ".calls >= " + std::to_string(calls));
    }
};

// The four strings are spliced into Lua source, so the doubled backslashes reach Lua as escapes:
// in the POST row the body holds a zero byte and a byte 255, and '\n' is a line feed.
TEST_F(XhrTest, RequestsArriveAsTheServerReceivesThem) {
    struct Case {
        const char* method;
        const char* body;  // a Lua expression
        const char* requestLine;
        const char* bodyArrives;  // the tail of the echo: the body when the method carries one
    };
    // A tail of only two line feeds means nothing followed the blank line, so the body was
    // dropped: GET has none, and DELETE drops its body of 'ignored'. The lower-case 'post' still
    // arrives as POST, and the number 12 is sent as the text "12".
    const Case cases[] = {
        {"GET", "nil", "GET /echo\\n", "\\n\\n"},
        {"post", "'a=1&b=\\0\\255'", "POST /echo\\n", "\\n\\na=1&b=\\0\\255"},
        {"PUT", "'put body'", "PUT /echo\\n", "\\n\\nput body"},
        {"DELETE", "'ignored'", "DELETE /echo\\n", "\\n\\n"},
        {"POST", "12", "POST /echo\\n", "\\n\\n12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        // Setting X-A twice on one object, in this order, is what produces the single "X-A: 1,2"
        // line checked below.
        run(std::string("r = request('") + c.method + "', '/echo', " + c.body +
            ", function(x) x:setRequestHeader('X-A', '1'); x:setRequestHeader('X-A', '2') end)");
        ASSERT_TRUE(answered("r"));
        // The handler is called with an empty string as its one argument.
        EXPECT_EQ(eval("r.arg"), "");
        EXPECT_EQ(eval("r.xhr.status"), "200");
        EXPECT_EQ(eval("r.xhr.readyState"), "4");
        // statusText is the status line as received, carriage return included.
        EXPECT_EQ(eval("r.xhr.statusText"), "200 OK\r");
        // The echo's first line repeats the method and path, so comparing the prefix of the length
        // of requestLine checks what the server saw.
        EXPECT_EQ(eval("r.xhr.responseText:sub(1, #'" + std::string(c.requestLine) + "') == '" +
                       c.requestLine + "'"),
                  "true");
        // Both values under one name, joined by a comma without a blank.
        EXPECT_EQ(eval("r.xhr.responseText:find('\\nX-A: 1,2\\n', 1, true) ~= nil"), "true");
        // sub with a negative start takes the last #bodyArrives bytes, so this checks the end of
        // the echo, where the body comes after the blank line.
        EXPECT_EQ(
            eval("r.xhr.responseText:sub(-#'" + std::string(c.bodyArrives) + "') == '" + c.bodyArrives + "'"),
            "true");
    }
}

TEST_F(XhrTest, ResponseHeadersAndASecondSendOnTheSameObject) {
    run("r = request('GET', '/echo', nil, function(x) x:setRequestHeader('X-Kept', 'yes') end)");
    // Before the answer arrives the header list is an empty string, not nil.
    EXPECT_EQ(eval("r.xhr:getAllResponseHeaders()"), "");
    ASSERT_TRUE(answered("r"));
    // Values keep the blank after the colon and the carriage return.
    EXPECT_EQ(eval("r.xhr:getResponseHeader('X-Reply')"), " one\r");
    EXPECT_EQ(eval("r.xhr:getResponseHeader('X-Empty')"), " \r");
    // Name lookup is case-sensitive: the lower-case spelling finds nothing.
    EXPECT_EQ(eval("r.xhr:getResponseHeader('x-reply')"), "nil");
    EXPECT_EQ(eval("r.xhr:getResponseHeader('Missing')"), "nil");
    // The joined list shows two blanks: the separator after the colon plus the blank the stored
    // value keeps.
    EXPECT_EQ(eval("r.xhr:getAllResponseHeaders():find('X-Reply:  one\\r\\n', 1, true) ~= nil"), "true");
    EXPECT_EQ(eval("r.xhr:getAllResponseHeaders():find('Missing', 1, true)"), "nil");

    // Reopening and resending the same object reuses the header set before the first send, as the
    // X-Kept check shows.
    run("r.xhr:open('GET', base .. '/echo?again') r.xhr:send()");
    ASSERT_TRUE(answered("r", 2));
    EXPECT_EQ(eval("r.xhr.responseText:find('X-Kept: yes', 1, true) ~= nil"), "true");
    // The new echo replaces the old text entirely, starting with the second request line.
    EXPECT_EQ(eval("r.xhr.responseText:find('GET /echo?again', 1, true) == 1"), "true");
}

TEST_F(XhrTest, ResponseByType) {
    run("t = request('GET', '/small')");
    run("j = request('GET', '/data.json')");
    // Setting responseType to 1 before send makes response a Lua array of byte values rather than
    // a string.
    run("b = request('GET', '/bytes', nil, function(x) x.responseType = 1 end)");
    // Opening a URL ending in ".json" has already set the type to 4, before any answer.
    EXPECT_EQ(eval("j.xhr.responseType"), "4");
    EXPECT_EQ(eval("j.xhr.response"), "nil");  // JSON before the answer
    ASSERT_TRUE(answered("t") && answered("j") && answered("b"));
    EXPECT_EQ(eval("t.xhr.response"), "ok");
    EXPECT_EQ(eval("j.xhr.response"), "{\"a\":1}");
    // /bytes answers with the two bytes 0 and 255, so the 1-based table holds those numbers in
    // order, and responseText still carries the same two bytes.
    EXPECT_EQ(eval("#b.xhr.response .. ':' .. b.xhr.response[1] .. ',' .. b.xhr.response[2]"), "2:0,255");
    EXPECT_EQ(eval("#b.xhr.responseText"), "2");

    // Only a URL with something before ".json" sets the type.
    run("x = cc.XMLHttpRequest:new() x:open('GET', '.json')");
    EXPECT_EQ(eval("x.responseType"), "0");
    // Numbers are truncated toward zero (7.9 becomes 7, 2.5 becomes 2) and nil reads back as
    // false.
    run("x.responseType = 7.9 x.timeout = 2.5 x.withCredentials = nil");
    EXPECT_EQ(eval("x.responseType .. ' ' .. x.timeout .. ' ' .. tostring(x.withCredentials)"), "7 2 false");
}

// The loop and ftp requests still call their handler once, but they end as failures, not with the
// redirect's own answer.
TEST_F(XhrTest, RedirectsAreFollowedWithinTheirLimitAndSchemes) {
    run("ok = request('GET', '/redirect')");
    run("loop = request('GET', '/redirect-loop')");
    run("ftp = request('GET', '/redirect-ftp')");
    ASSERT_TRUE(answered("ok") && answered("loop") && answered("ftp"));
    EXPECT_EQ(eval("ok.xhr.status"), "200");
    EXPECT_EQ(eval("ok.xhr.responseText:find('GET /echo?redirected', 1, true) == 1"), "true");
    // The header lines of every answer are read; the last status line wins.
    EXPECT_EQ(eval("ok.xhr.statusText"), "200 OK\r");
    // The Location header of the redirect answer stays readable after the final 200, because the
    // headers of each answer are kept.
    EXPECT_EQ(eval("ok.xhr:getResponseHeader('Location')"), " /echo?redirected\r");
    for (const char* r : {"loop", "ftp"}) {
        SCOPED_TRACE(r);
        EXPECT_EQ(eval(std::string(r) + ".xhr.status"), "0");
        EXPECT_EQ(eval(std::string(r) + ".xhr.readyState"), "1");
        EXPECT_EQ(eval(std::string(r) + ".xhr.statusText"), "");
    }
}

// A 404 leaves status at 0 and readyState at 1 while statusText still holds the line; the body of
// the earlier successful send is not overwritten.
TEST_F(XhrTest, NotFoundKeepsThePreviousBodyAndShowsTheStatusLine) {
    run("r = request('GET', '/small')");
    ASSERT_TRUE(answered("r"));
    run("r.xhr:open('GET', base .. '/missing') r.xhr:send()");
    ASSERT_TRUE(answered("r", 2));
    EXPECT_EQ(eval("r.arg"), "");
    EXPECT_EQ(eval("r.xhr.status"), "0");
    EXPECT_EQ(eval("r.xhr.readyState"), "1");
    EXPECT_EQ(eval("r.xhr.statusText"), "404 Not Found\r");
    EXPECT_EQ(eval("r.xhr.responseText"), "ok");
}

// These limits are set on the shared HttpClient: 300 ms in total per request, and 1000 body bytes,
// which the 5000-byte /big answer exceeds.
TEST_F(XhrTest, FailuresEndWithStatusZeroWithinTheLimits) {
    NetworkLimits limits;
    limits.totalTimeout = std::chrono::milliseconds(300);
    limits.maxBodyBytes = 1000;
    HttpClient::getInstance()->setLimits(limits);
    // closedPort() gives a port with no listener, so the connection is refused.
    const std::string refused = "http://127.0.0.1:" + std::to_string(closedPort());
    struct Case {
        const char* what;
        std::string lua;
    };
    // The lower-case 'post' succeeded in the request-line test while 'Post' fails here, so
    // all-lower and all-upper spellings are taken but mixed case is not.
    const Case cases[] = {
        // Stalled for longer than the wait for the answer: only the time limit ends it.
        {"a server that stalls", "request('GET', '/stall?s=100')"},
        {"a body over the limit", "request('GET', '/big?n=5000')"},
        {"a refused connection", "request('GET', '" + refused + "/')"},
        {"a method other than the exact spellings", "request('Post', '/echo', 'body')"},
        {"a scheme other than http and https", "request('GET', 'file:///etc/hostname')"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // responseType 4 is set after send has returned, so even with the JSON type a failed
        // request leaves response nil.
        run("r = " + c.lua + " r.xhr.responseType = 4");
        ASSERT_TRUE(answered("r"));
        EXPECT_EQ(eval("r.calls"), "1");
        EXPECT_EQ(eval("r.xhr.status"), "0");
        EXPECT_EQ(eval("r.xhr.statusText"), "");
        EXPECT_EQ(eval("r.xhr.readyState"), "1");
        EXPECT_EQ(eval("r.xhr.response"), "nil");
        EXPECT_EQ(eval("r.xhr.responseText"), "");
    }
}

// The test server's certificate is unknown to the client and no CA file is given, so verification
// fails and the request ends as the failures above do.
TEST_F(XhrTest, HttpsPeersAreVerified) {
    LocalServer tls(LocalServer::Kind::Http, true);
    ASSERT_TRUE(tls.started());
    run("base = '" + tls.url("") + "' r = request('GET', '/small')");
    ASSERT_TRUE(answered("r"));
    EXPECT_EQ(eval("r.xhr.status"), "0");
    EXPECT_EQ(eval("r.xhr.responseText"), "");
}

TEST_F(XhrTest, AbortDropsTheAnswerUntilTheNextOpen) {
    run("r = request('GET', '/slow?ms=100') r.xhr:abort()");
    EXPECT_EQ(eval("r.xhr.readyState"), "0");
    // Waiting until nothing is in flight means the slow answer has had its chance to arrive; the
    // handler count staying 0 shows that abort dropped it.
    ASSERT_TRUE(pumpUntil([] { return HttpClient::getInstance()->getInFlightCount() == 0; }));
    EXPECT_EQ(eval("r.calls"), "0");
    EXPECT_EQ(eval("r.xhr.readyState"), "0");
    // With an argument abort does nothing.
    run("r.xhr:open('GET', base .. '/small') r.xhr:send() r.xhr:abort(1)");
    // The reopen after the abort delivers normally, so an abort does not spoil later sends.
    ASSERT_TRUE(answered("r"));
    EXPECT_EQ(eval("r.xhr.responseText"), "ok");
}

TEST_F(XhrTest, RequestsDroppedByTheScriptAnswerThenGo) {
    const auto handlersBefore = cocos2d::ScriptHandlerMgr::getInstance()->getHandlers().size();
    // The handlers capture nothing of the request: a handler holding its own request keeps it alive.
    run("calls = 0 "
        "for i = 1, 3 do local r = request('GET', '/slow?ms=50') "
        "  r.xhr:registerScriptHandler(function() calls = calls + 1 end) end "
        "aborted = request('GET', '/slow?ms=50') aborted.xhr:abort() "
        "aborted.xhr:registerScriptHandler(function() calls = calls + 100 end) aborted = nil "
        "collectgarbage('collect')");
    // Nothing has been delivered yet: answers only reach Lua while frames are pumped.
    EXPECT_EQ(eval("calls"), "0");
    ASSERT_TRUE(pumpUntilLua("calls == 3"));
    // The loop requests have answered, but the aborted one may still be in flight, so this waits
    // for it before counting.
    ASSERT_TRUE(pumpUntil([] { return HttpClient::getInstance()->getInFlightCount() == 0; }));
    EXPECT_EQ(eval("calls"), "3");
    // Once the pool is drained, the live references fall back to the fixture's refsBefore, so no
    // dropped request is left held.
    cocos2d::testhooks::drainPool();
    EXPECT_EQ(cocos2d::testhooks::liveRefs(), refsBefore);
    EXPECT_EQ(cocos2d::ScriptHandlerMgr::getInstance()->getHandlers().size(), handlersBefore);
}

TEST_F(XhrTest, HeaderLinesThatWouldSplitAreRefused) {
    // Each value is tried both as a header value and as a header name, and every case raises the
    // same message.
    const char* values[] = {"'a\\r\\nInjected: 1'", "'a\\nInjected: 1'", "'a\\0Injected: 1'"};
    run("r = request('GET', '/echo', nil, function(x) x:setRequestHeader('X-Fine', 'yes') end)");
    ASSERT_TRUE(answered("r"));
    for (const char* value : values) {
        SCOPED_TRACE(value);
        for (const std::string& call : {"r.xhr:setRequestHeader('X-Bad', " + std::string(value) + ")",
                                        "r.xhr:setRequestHeader(" + std::string(value) + ", 'v')"}) {
            EXPECT_EQ(
                errorOf(call),
                "'setRequestHeader' function of XMLHttpRequest: a header name or value holds a carriage "
                "return, a line feed or a zero byte");
        }
    }
    // After the refused calls the object still sends: no injected line reaches the server, and the
    // header set before the first send is kept.
    run("r.xhr:open('GET', base .. '/echo') r.xhr:send()");
    ASSERT_TRUE(answered("r", 2));
    EXPECT_EQ(eval("r.xhr.responseText:find('Injected', 1, true)"), "nil");
    EXPECT_EQ(eval("r.xhr.responseText:find('X-Fine: yes', 1, true) ~= nil"), "true");
}

TEST_F(XhrTest, WrongArgumentCountsRaiseTheirMessages) {
    run("x = cc.XMLHttpRequest:new()");
    struct Case {
        const char* call;
        const char* message;
    };
    // The messages are matched exactly, including the blank before the newline in the
    // constructor's message.
    const Case cases[] = {
        {"cc.XMLHttpRequest:new(1)", "XMLHttpRequest has wrong number of arguments: 1, was expecting 0 \n"},
        {"x:open('GET')",
         "'open' function of XMLHttpRequest wrong number of arguments: 1, was expecting 2\n"},
        {"x:setRequestHeader('a')",
         "'setRequestHeader' function of XMLHttpRequest wrong number of arguments: 1, was expecting 2\n"},
        {"x:getAllResponseHeaders(1)",
         "'getAllResponseHeaders' function of XMLHttpRequest wrong number of arguments: 1, was expecting "
         "0\n"},
        {"x:getResponseHeader()",
         "'getResponseHeader' function of XMLHttpRequest wrong number of arguments: 0, was expecting 1\n"},
        {"x:registerScriptHandler()",
         "'registerScriptHandler' function of XMLHttpRequest wrong number of arguments: 0, was expecting "
         "1\n"},
        {"x:unregisterScriptHandler(1)",
         "'unregisterScriptHandler' function of XMLHttpRequest wrong number of arguments: 1, was expecting "
         "0\n"},
        {"x.open({}, 'GET', 'u')", "invalid 'self' in function 'open'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorOf(c.call), c.message) << c.call;
    // Extra arguments to send, abort and open are ignored without an error; "<no error>" is what
    // errorOf gives when the chunk runs through.
    EXPECT_EQ(errorOf("x:send(1, 2) x:abort(1) x:open('GET', 'http://127.0.0.1:1', true, 4)"), "<no error>");
    EXPECT_EQ(eval("tolua.type(x)"), "cc.XMLHttpRequest");
}

}  // namespace
