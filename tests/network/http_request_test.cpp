// The runtime's HTTP request class against a local HTTP server: the form as the server receives it, and the
// delegate told once, on the main thread, of success or failure.
#include "NetworkFixture.h"

#include "HTTPRequest.h"

#include <thread>
#include <vector>

namespace {

using cocos2d::extra::HTTPRequest;

// Logs each delegate call in order and whether every call came on the thread that built the
// recorder.
struct Recorder : cocos2d::extra::HTTPRequestDelegate {
    std::vector<std::string> calls;
    bool onMainThread = true;
    std::thread::id mainThread = std::this_thread::get_id();

    void requestFinished(HTTPRequest*) override { record("finished"); }
    void requestFailed(HTTPRequest*) override { record("failed"); }
    void record(const char* what) {
        calls.push_back(what);
        // Sticky: one call from another thread leaves this false for good.
        onMainThread = onMainThread && std::this_thread::get_id() == mainThread;
    }
};

class HttpRequestTest : public NetworkTest {
protected:
    // Started when the fixture is constructed. Each test asserts started() before using it.
    LocalServer server{LocalServer::Kind::Http};
};

TEST_F(HttpRequestTest, PostsAFormAndTellsItsDelegateOnTheMainThread) {
    ASSERT_TRUE(server.started());
    Recorder recorder;
    HTTPRequest* request =
        HTTPRequest::create(&recorder, server.url("/echo").c_str(), HTTPRequest::kMethodPOST);
    ASSERT_NE(request, nullptr);
    // The test's own reference keeps the request alive across drained pools until the release
    // below.
    request->retain();
    request->addFormValue("b", "x y");
    request->addFormValue("a", "1&2");
    request->addFormValue("b", "z");
    request->addRequestHeader("X-Usage: 1");
    ASSERT_TRUE(request->begin());
    // A request already begun refuses a second begin.
    EXPECT_FALSE(request->begin());
    EXPECT_TRUE(recorder.calls.empty());
    ASSERT_TRUE(pumpUntil([&] { return !recorder.calls.empty(); }));
    // Extra frames let any work queued after the callback finish before the reference checks.
    cocos2d::testhooks::runFrames(2);

    EXPECT_EQ(recorder.calls, std::vector<std::string>{"finished"});
    EXPECT_TRUE(recorder.onMainThread);
    EXPECT_EQ(request->getState(), HTTPRequest::kStateCompleted);
    EXPECT_EQ(request->getResponseStatusCode(), 200);
    const std::string& body = request->getResponseString();
    EXPECT_EQ(body.rfind("POST /echo\n", 0), 0u) << body;
    EXPECT_NE(body.find("\nX-Usage: 1\n"), std::string::npos) << body;
    EXPECT_NE(body.find("\nUser-Agent: libcurl\n"), std::string::npos) << body;
    // Name order, each pair escaped and ended by '&'; a repeated name kept its last value.
    EXPECT_EQ(body.substr(body.size() - 13), "\na=1%262&b=z&") << body;
    EXPECT_NE(request->getResponseHeadersString().find("X-Reply: one\r\n"), std::string::npos);
    request->release();
    // Only after the pool drains should the live count match the one taken in SetUp.
    cocos2d::testhooks::drainPool();
    EXPECT_EQ(cocos2d::testhooks::liveRefs(), refsBefore);
}

TEST_F(HttpRequestTest, FailuresReachRequestFailed) {
    ASSERT_TRUE(server.started());
    struct Case {
        const char* what;
        std::string url;
        int timeout;
    };
    // Cases: a port with no listener; 16 MiB plus one byte; a 10 s stall against a 1 s timeout; a
    // file URL; and a TLS peer with its own certificate, whose URL is filled in inside the loop.
    const Case cases[] = {
        {"a refused connection", "http://127.0.0.1:" + std::to_string(closedPort()) + "/", 10},
        {"a body over 16 MiB", server.url("/big?n=16777217"), 10},
        {"a server that stalls", server.url("/stall?s=10"), 1},
        {"a scheme other than http and https", "file:///etc/hostname", 10},
        {"a peer whose certificate nobody vouches for", "", 10},
    };
    LocalServer tls(LocalServer::Kind::Http, true);
    // Each Case is copied so that the empty URL can be replaced by the TLS peer's.
    for (Case c : cases) {
        SCOPED_TRACE(c.what);
        if (c.url.empty()) c.url = tls.url("/small");
        Recorder recorder;
        HTTPRequest* request = HTTPRequest::create(&recorder, c.url.c_str());
        ASSERT_NE(request, nullptr);
        request->retain();
        request->setTimeout(c.timeout);
        ASSERT_TRUE(request->begin());
        ASSERT_TRUE(pumpUntil([&] { return !recorder.calls.empty(); }, 15.0));
        EXPECT_EQ(recorder.calls, std::vector<std::string>{"failed"});
        EXPECT_EQ(request->getState(), HTTPRequest::kStateFailed);
        EXPECT_NE(request->getErrorCode(), 0);
        EXPECT_FALSE(request->getErrorMessage().empty());
        // A failed request keeps no body.
        EXPECT_TRUE(request->getResponseString().empty());
        request->release();
    }
    cocos2d::testhooks::runFrames(2);
    EXPECT_EQ(cocos2d::testhooks::liveRefs(), refsBefore);
}

TEST_F(HttpRequestTest, WithoutADelegateTheRequestStillEnds) {
    ASSERT_TRUE(server.started());
    HTTPRequest* request = HTTPRequest::create(nullptr, server.url("/small").c_str());
    ASSERT_NE(request, nullptr);
    request->retain();
    ASSERT_TRUE(request->begin());
    // With no delegate the only signal is the state leaving in-progress.
    ASSERT_TRUE(pumpUntil([&] { return request->getState() != HTTPRequest::kStateInProgress; }));
    cocos2d::testhooks::runFrames(2);
    EXPECT_EQ(request->getState(), HTTPRequest::kStateCompleted);
    EXPECT_EQ(request->getResponseString(), "ok");
    // Only the test's retain is left, so the runtime holds no reference once the request ends.
    EXPECT_EQ(request->getReferenceCount(), 1u);
    request->release();
}

}  // namespace
