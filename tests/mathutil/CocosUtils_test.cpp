// cc.utils: child lookup by name in both call forms, non-node arguments, and the one-shot capture callback.
#include "CoreBindFixture.h"

#include "base/Scheduler.h"

// Each test gets a fresh tree in Lua globals. Under root sit a and b2, and under a sits b1. Both
// b1 and b2 are named "b", so a plain name and a '//' search give different answers.
class CocosUtilsTest : public CoreBindTest {
protected:
    // a is added to root before b2. The expectations below rely on this: the recursive '//b'
    // search meets b1, inside a, before it meets b2.
    void SetUp() override {
        CoreBindTest::SetUp();
        run(R"(
            root = cc.Node:create()
            a = cc.Node:create(); a:setName("a"); root:addChild(a)
            b1 = cc.Node:create(); b1:setName("b"); a:addChild(b1)
            b2 = cc.Node:create(); b2:setName("b"); root:addChild(b2)
        )");
    }
    // Clears every global the tests set, so no node stays reachable from Lua into the next test.
    void TearDown() override {
        run("root, a, b1, b2, got = nil, nil, nil, nil, nil");
        CoreBindTest::TearDown();
    }
};

// Dot form with the node first. A name that matches nothing gives nil, and so does a call with no
// name at all.
TEST_F(CocosUtilsTest, FindChildTakesTheNodeFirstAndGivesNilWithoutMatch) {
    EXPECT_EQ(eval("cc.utils.findChild(root, 'a') == a"), "true");
    EXPECT_EQ(eval("cc.utils.findChild(root, '//b') == b1"), "true");
    EXPECT_EQ(eval("cc.utils.findChild(root, 'missing')"), "nil");
    EXPECT_EQ(eval("cc.utils.findChild(root)"), "nil");
}

TEST_F(CocosUtilsTest, FindChildrenTakesTheColonFormAndNumbersFromOne) {
    run("got = cc.utils:findChildren(root, '//b')");
    EXPECT_EQ(eval("#got"), "2");
    EXPECT_EQ(eval("got[1] == b1 and got[2] == b2"), "true");
    // A plain name matches only root's own children. That is b2 alone, since b1 belongs to a.
    EXPECT_EQ(eval("#cc.utils:findChildren(root, 'b')"), "1");
    // With no match the result is still a table, and next() on it gives nil, so it is empty rather
    // than nil.
    EXPECT_EQ(eval("type(cc.utils:findChildren(root, 'missing'))"), "table");
    EXPECT_EQ(eval("next(cc.utils:findChildren(root, 'missing'))"), "nil");
}

TEST_F(CocosUtilsTest, NonNodeArgumentsFindNothing) {
    // The Director singleton is a bound object but not a node, so it is rejected like the plain
    // Lua values.
    for (const char* arg : {"nil", "5", "'a'", "{}", "cc.Director:getInstance()"}) {
        std::string node(arg);
        EXPECT_EQ(eval("cc.utils.findChild(" + node + ", 'a')"), "nil") << arg;
        EXPECT_EQ(eval("next(cc.utils:findChildren(" + node + ", 'a'))"), "nil") << arg;
    }
}

TEST_F(CocosUtilsTest, CaptureScreenCallsBackOnceLaterAndReleasesTheHandler) {
    // Counts the Lua functions held by reference. The capture must add one while it waits and drop
    // it once it has called back.
    const int before = referencedFunctions();
    run("calls = 0; cc.utils:captureScreen(function(ok, name) calls = calls + 1; got = {ok, name} end, "
        "'shot.png')");
    // The callback never runs inside the captureScreen call itself.
    EXPECT_EQ(eval("calls"), "0");
    EXPECT_EQ(referencedFunctions(), before + 1);
    // Read after the next drawn frame, answered from the scheduler of a later one.
    cocos2d::testhooks::runFrames(2);
    EXPECT_EQ(eval("calls"), "1");
    // Without a framebuffer the headless build writes nothing and says so.
    EXPECT_EQ(eval("got[1]"), "false");
    // The second value is a path whose last 8 characters are the requested name "shot.png".
    EXPECT_EQ(eval("got[2]:sub(-8)"), "shot.png");
    EXPECT_EQ(referencedFunctions(), before);
    run("calls = nil");
}

TEST_F(CocosUtilsTest, CaptureScreenWithoutFunctionTakesNoReference) {
    const int before = referencedFunctions();
    // A nil handler and a number in place of a function. Neither may be held.
    run("cc.utils:captureScreen(nil, 'shot.png'); cc.utils:captureScreen(5)");
    // One scheduler tick, so anything the capture deferred would already have run.
    cocos2d::Director::getInstance()->getScheduler()->update(0.016f);
    EXPECT_EQ(referencedFunctions(), before);
}
