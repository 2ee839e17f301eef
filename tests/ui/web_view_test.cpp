// ccexp.WebView from Lua against a local HTTP peer: the should-start answer decides whether the page is
// fetched, the end of the load comes on a later frame as finish or fail, replaced handlers keep their
// references, and a view dropped during a load hears nothing.
#include "FramePump.h"
#include "UiFixture.h"

#include "LocalServer.h"

#include "LuaScriptHandlerMgr.h"
#include "network/HttpClient.h"
#include "ui/UIWebView.h"

using namespace cocos2d;

namespace {

size_t inFlight() {
    return network::HttpClient::getInstance()->getInFlightCount();
}

}  // namespace

class WebViewTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(server.started());
        run("page = '" + server.url("/small") + "'; missing = '" + server.url("/missing") + "'");
        run(R"(
            v = ccexp.WebView:create(); scene:addChild(v)
            v:setOnDidFinishLoading(function(view, url) rec('finish', view, url == page) end)
            v:setOnDidFailLoading(function(view, url) rec('fail', view, url) end)
        )");
    }

    void TearDown() override {
        run("v = nil; page = nil; missing = nil");
        // Nothing of this test may still be on its way when the next one starts.
        pumpUntil([] { return inFlight() == 0; });
        UiTest::TearDown();
    }

    // Frames until the log has a line (bounded); the log.
    std::string waitForLog() {
        pumpUntil([this] { return eval("#log") != "0"; });
        return takeLog();
    }

    LocalServer server{LocalServer::Kind::Http};
};

TEST_F(WebViewTest, TheShouldStartAnswerDecidesWhetherThePageIsFetched) {
    const struct {
        const char* answer;  // the handler's body
        bool loads;
    } cases[] = {
        {"", false},         {"return nil", false},  {"return false", false},
        {"return 0", false}, {"error('no')", false}, {"return true", true},
        {"return 1", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        run(std::string("v:setOnShouldStartLoading(function(view, url) rec('ask', view, url == page); ") +
            c.answer + " end)");
        run("v:loadURL(page)");
        // Asked on a later frame, never inside the call.
        EXPECT_EQ(takeLog(), "");
        testhooks::stepFrame();
        EXPECT_EQ(takeLog(), "ask ccexp.WebView true");
        EXPECT_EQ(eval("v:isLoading()"), c.loads ? "true" : "false");
        EXPECT_EQ(inFlight(), c.loads ? 1u : 0u);
        if (c.loads) {
            EXPECT_EQ(waitForLog(), "finish ccexp.WebView true");
        }
    }
}

TEST_F(WebViewTest, AFailedFetchOrAnAddressThatIsNotHttpEndsInFail) {
    const std::string cases[] = {"missing", "'ftp://127.0.0.1/file'", "'file:///etc/passwd'"};
    for (const std::string& url : cases) {
        run("v:loadURL(" + url + ")");
        EXPECT_EQ(waitForLog(), "fail ccexp.WebView " + eval(url)) << url;
    }
}

TEST_F(WebViewTest, EachSetterCallKeepsItsReferenceButOnlyTheLastHandlerIsCalled) {
    ScriptHandlerMgr* mgr = ScriptHandlerMgr::getInstance();
    experimental::ui::WebView* view = global<experimental::ui::WebView>("v", "ccexp.WebView");
    ASSERT_NE(view, nullptr);
    const int before = referencedFunctions();
    run("v:setOnDidFinishLoading(function() rec('second') end)");
    EXPECT_EQ(referencedFunctions(), before + 1);
    // The two finish handlers and the fail handler, in the order they came.
    for (int type : {10000, 10001, 10002})
        EXPECT_NE(mgr->getObjectHandler(view, type), 0) << type;
    run("v:loadURL(page)");
    EXPECT_EQ(waitForLog(), "second");
}

TEST_F(WebViewTest, AViewDroppedWhileItsPageLoadsHearsNothing) {
    run("v:loadURL(page)");
    testhooks::stepFrame();
    ASSERT_EQ(inFlight(), 1u);
    const int before = referencedFunctions();
    run("v:removeFromParent(); v = nil");
    testhooks::drainPool();
    // Its handlers went with it, and the answer finds no view.
    EXPECT_EQ(referencedFunctions(), before - 2);
    pumpUntil([] { return inFlight() == 0; });
    testhooks::runFrames(3);
    EXPECT_EQ(takeLog(), "");
}
