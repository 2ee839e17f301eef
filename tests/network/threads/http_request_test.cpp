// The runtime's HTTP request class against a local HTTP server: the form, raw data, form parts, cookies and
// encodings as the server receives them, the body copied and saved, progress and cancelling, and the
// delegate told once, on the main thread, of success or failure.
#include "NetworkFixture.h"

#include "ScratchFolder.h"
#include "WholeFiles.h"

#include "HTTPRequest.h"

#include <algorithm>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

using cocos2d::extra::HTTPRequest;

struct Recorder : cocos2d::extra::HTTPRequestDelegate {
    std::vector<std::string> calls;
    bool onMainThread = true;
    std::thread::id mainThread = std::this_thread::get_id();

    void requestFinished(HTTPRequest*) override { record("finished"); }
    void requestFailed(HTTPRequest*) override { record("failed"); }
    void record(const char* what) {
        calls.push_back(what);
        onMainThread = onMainThread && std::this_thread::get_id() == mainThread;
    }
};

// The peer is started and asserted in SetUp, and its address is in the Lua global base.
class HttpRequestTest : public ServedNetworkTest<LocalServer::Kind::Http> {
protected:
    // A request to the local server, kept alive by the test until it releases it.
    HTTPRequest* make(const std::string& path, int method = HTTPRequest::kMethodGET) {
        // The retain happens only on a created request. The caller checks for null.
        HTTPRequest* request = HTTPRequest::create(&recorder, server.url(path).c_str(), method);
        if (request) request->retain();
        return request;
    }
    // Begins the request and steps frames until its delegate heard how it ended.
    bool runToEnd(HTTPRequest* request) {
        // One recorder serves every request of a test, so each run clears it to see only this
        // request's outcome.
        recorder.calls.clear();
        // If begin refuses, no frames are stepped and the result is false.
        return request->begin() && pumpUntil([&] { return !recorder.calls.empty(); });
    }

    Recorder recorder;
    // Files written by a test go in this scratch folder.
    ScratchFolder files{"http"};
};

TEST_F(HttpRequestTest, PostsAFormAndTellsItsDelegateOnTheMainThread) {
    HTTPRequest* request = make("/echo", HTTPRequest::kMethodPOST);
    ASSERT_NE(request, nullptr);
    request->addFormValue("b", "x y");
    request->addFormValue("a", "1&2");
    request->addFormValue("b", "z");
    request->addRequestHeader("X-Usage: 1");
    ASSERT_TRUE(request->begin());
    // A second begin is refused while the first request runs, and no callback happens
    // synchronously.
    EXPECT_FALSE(request->begin());
    EXPECT_TRUE(recorder.calls.empty());
    ASSERT_TRUE(pumpUntil([&] { return !recorder.calls.empty(); }));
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
    // Drains autoreleased objects, so the live count reflects only leaked references.
    cocos2d::testhooks::drainPool();
    EXPECT_EQ(cocos2d::testhooks::liveRefs(), refsBefore);
}

TEST_F(HttpRequestTest, FailuresReachRequestFailed) {
    struct Case {
        const char* what;
        std::string url;
        int timeout;
    };
    // The stall case alone uses a 1 s timeout, so the timeout, not the server, ends it.
    const Case cases[] = {
        {"a refused connection", "http://127.0.0.1:" + std::to_string(closedPort()) + "/", 10},
        {"a body over 16 MiB", server.url("/big?n=16777217"), 10},
        {"a server that stalls", server.url("/stall?s=10"), 1},
        {"a scheme other than http and https", "file:///etc/hostname", 10},
        {"a peer whose certificate nobody vouches for", "", 10},
    };
    // Declared after the cases, so its URL is substituted in the loop for the empty entry.
    LocalServer tls(LocalServer::Kind::Http, true);
    for (Case c : cases) {
        SCOPED_TRACE(c.what);
        if (c.url.empty()) c.url = tls.url("/small");
        Recorder recorder;
        HTTPRequest* request = HTTPRequest::create(&recorder, c.url.c_str());
        ASSERT_NE(request, nullptr);
        request->retain();
        request->setTimeout(c.timeout);
        ASSERT_TRUE(request->begin());
        // Up to 15 s for each case, beyond the 10 s timeouts.
        ASSERT_TRUE(pumpUntil([&] { return !recorder.calls.empty(); }, 15.0));
        EXPECT_EQ(recorder.calls, std::vector<std::string>{"failed"});
        EXPECT_EQ(request->getState(), HTTPRequest::kStateFailed);
        EXPECT_NE(request->getErrorCode(), 0);
        EXPECT_FALSE(request->getErrorMessage().empty());
        EXPECT_TRUE(request->getResponseString().empty());
        request->release();
    }
    cocos2d::testhooks::runFrames(2);
    EXPECT_EQ(cocos2d::testhooks::liveRefs(), refsBefore);
}

TEST_F(HttpRequestTest, WithoutADelegateTheRequestStillEnds) {
    HTTPRequest* request = HTTPRequest::create(nullptr, server.url("/small").c_str());
    ASSERT_NE(request, nullptr);
    request->retain();
    ASSERT_TRUE(request->begin());
    // Without a delegate the loop watches the state instead of the recorder.
    ASSERT_TRUE(pumpUntil([&] { return request->getState() != HTTPRequest::kStateInProgress; }));
    cocos2d::testhooks::runFrames(2);
    EXPECT_EQ(request->getState(), HTTPRequest::kStateCompleted);
    EXPECT_EQ(request->getResponseString(), "ok");
    // Once the request ends, only the test's retain remains.
    EXPECT_EQ(request->getReferenceCount(), 1u);
    request->release();
}

// A setting of 0 is answered like identity. The X-Encoding reply header names the encoding the
// server used.
TEST_F(HttpRequestTest, EachAcceptedEncodingIsAskedForAndDecoded) {
    const struct {
        int setting;
        const char* used;
    } rows[] = {
        {HTTPRequest::kAcceptEncodingGzip, "gzip"},
        {HTTPRequest::kAcceptEncodingDeflate, "deflate"},
        {HTTPRequest::kAcceptEncodingIdentity, "identity"},
        {0, "identity"},
    };
    // The decoded body must be "hello" repeated 100 times, 500 bytes, whatever the transfer
    // encoding.
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "hello";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.used);
        HTTPRequest* request = make("/encoded?text=hello");
        ASSERT_NE(request, nullptr);
        request->setAcceptEncoding(row.setting);
        ASSERT_TRUE(runToEnd(request));
        EXPECT_EQ(recorder.calls, std::vector<std::string>{"finished"});
        EXPECT_EQ(request->getResponseString(), text);
        EXPECT_NE(request->getResponseHeadersString().find(std::string("X-Encoding: ") + row.used + "\r\n"),
                  std::string::npos);
        request->release();
    }
}

TEST_F(HttpRequestTest, CookiesGoOutAsSetAndComeBackAsTheCookieList) {
    HTTPRequest* sending = make("/echo");
    ASSERT_NE(sending, nullptr);
    sending->setCookieString("a=1; b=two");
    ASSERT_TRUE(runToEnd(sending));
    EXPECT_NE(sending->getResponseString().find("\nCookie: a=1; b=two\n"), std::string::npos)
        << sending->getResponseString();
    sending->release();

    // The query asks the server to set two cookies.
    HTTPRequest* receiving = make("/set-cookie?session=abc&theme=dark");
    ASSERT_NE(receiving, nullptr);
    ASSERT_TRUE(runToEnd(receiving));
    // One line per cookie in the cookie engine's file format: host, flags, path, expiry, name, value.
    const std::string& cookies = receiving->getCookieString();
    EXPECT_NE(cookies.find("\tsession\tabc\n"), std::string::npos) << cookies;
    EXPECT_NE(cookies.find("\ttheme\tdark\n"), std::string::npos) << cookies;
    // Exactly two lines, one for each cookie set, each ending with tab, name, tab, value.
    EXPECT_EQ(std::count(cookies.begin(), cookies.end(), '\n'), 2);
    receiving->release();
}

TEST_F(HttpRequestTest, RawPostDataReplacesTheFormValuesAndIsSentWhole) {
    HTTPRequest* request = make("/echo", HTTPRequest::kMethodPOST);
    ASSERT_NE(request, nullptr);
    request->addFormValue("dropped", "1");
    // The NUL at index 3 means the explicit length is needed. Content-Length 8 below shows nothing
    // was cut at it.
    const std::string data("raw\0data", 8);
    request->setPOSTData(data.data(), data.size());
    ASSERT_TRUE(runToEnd(request));
    const std::string& body = request->getResponseString();
    EXPECT_NE(body.find("\nContent-Length: 8\n"), std::string::npos) << body;
    // 9 = the newline before the body plus the 8 data bytes.
    EXPECT_EQ(body.substr(body.size() - 9), "\n" + data);
    EXPECT_EQ(request->getUploadTotal(), 8);
    EXPECT_EQ(request->getUploadNow(), 8);
    request->release();
}

// make() defaults to GET, yet the echo shows POST, so adding form parts sends a multipart POST.
TEST_F(HttpRequestTest, FormPartsGoOutAsAMultipartBody) {
    const std::string file = files / "part.txt";
    writeFile(file, "file contents\n");
    HTTPRequest* request = make("/echo");
    ASSERT_NE(request, nullptr);
    request->addFormContents("note", "hello form");
    request->addFormFile("upload", file.c_str(), "text/plain");
    ASSERT_TRUE(runToEnd(request));
    const std::string& body = request->getResponseString();
    EXPECT_EQ(body.rfind("POST /echo\n", 0), 0u) << body;
    EXPECT_NE(body.find("\nContent-Type: multipart/form-data; boundary="), std::string::npos) << body;
    for (const char* part :
         {"Content-Disposition: form-data; name=\"note\"\r\n\r\nhello form\r\n",
          "Content-Disposition: form-data; name=\"upload\"; filename=\"part.txt\"\r\nContent-Type: "
          "text/plain\r\n\r\nfile contents\n\r\n"})
        EXPECT_NE(body.find(part), std::string::npos) << part << "\nin\n" << body;
    request->release();
}

TEST_F(HttpRequestTest, TheBodyIsCopiedAndSavedWholeWithItsProgress) {
    HTTPRequest* request = make("/bytes");
    ASSERT_NE(request, nullptr);
    ASSERT_TRUE(runToEnd(request));
    size_t length = 0;
    // The copy is length bytes plus a NUL terminator, allocated for release with std::free.
    char* copy = static_cast<char*>(request->getResponseDataCopy(&length));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(std::string(copy, length), std::string("\x00\xff", 2));
    EXPECT_EQ(copy[length], '\0');
    std::free(copy);
    const std::string saved = files / "saved.bin";
    EXPECT_EQ(request->saveResponseData(saved.c_str()), 2u);
    EXPECT_EQ(readFile(saved), std::string("\x00\xff", 2));
    // An unwritable path saves nothing and returns 0.
    EXPECT_EQ(request->saveResponseData("/nonexistent-folder/saved.bin"), 0u);
    request->release();

    HTTPRequest* big = make("/big?n=300000");
    ASSERT_NE(big, nullptr);
    ASSERT_TRUE(runToEnd(big));
    EXPECT_EQ(big->getResponseString().size(), 300000u);
    // For a 300000-byte body, the download counters end equal to its size.
    EXPECT_EQ(big->getDownloadTotal(), 300000);
    EXPECT_EQ(big->getDownloadNow(), 300000);
    big->release();
}

TEST_F(HttpRequestTest, ACancelledRequestEndsSoonAsAFailure) {
    // The server answers long after the wait below gives up: only the cancel can end the request in time.
    HTTPRequest* request = make("/stall?s=100");
    ASSERT_NE(request, nullptr);
    // Cancelling before begin leaves the request free to begin.
    request->cancel();  // not begun: nothing to cancel
    ASSERT_TRUE(request->begin());
    request->cancel();
    ASSERT_TRUE(pumpUntil([&] { return !recorder.calls.empty(); }));
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"failed"});
    EXPECT_EQ(request->getState(), HTTPRequest::kStateFailed);
    // The cancel ends the transfer as aborted by callback, reported through requestFailed.
    EXPECT_EQ(request->getErrorCode(), CURLE_ABORTED_BY_CALLBACK);
    // A request that has ended ignores further cancels.
    request->cancel();  // over: stays as it ended
    EXPECT_EQ(request->getState(), HTTPRequest::kStateFailed);
    request->release();
}

}  // namespace
