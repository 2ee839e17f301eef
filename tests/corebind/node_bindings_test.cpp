// cc.Node's hand-written methods from scripts: node events, per-frame updates, enumeration, positions and
// transforms, and the release of handlers with their node.
#include "CoreBindFixture.h"

#include "2d/Node.h"

using namespace cocos2d;

TEST_F(CoreBindTest, NodeEventsReachTheScriptHandlerUntilUnregistered) {
    run(R"(
        events = {}
        n = cc.Node:create()
        n:registerScriptHandler(function(e) events[#events + 1] = e end)
        scene:addChild(n)
        n:removeFromParentAndCleanup(false)
        n:unregisterScriptHandler()
        scene:addChild(n)
    )");
    EXPECT_EQ(eval("table.concat(events, ',')"), "enter,enterTransitionFinish,exitTransitionStart,exit");
    run("n:removeFromParent(); n = nil; events = nil");
}

TEST_F(CoreBindTest, HandlersGoWithTheirNode) {
    int before = referencedFunctions();
    run(R"(
        n = cc.Node:create()
        n:registerScriptHandler(function() end)
        n:scheduleUpdateWithPriorityLua(function() end, 0)
        scene:addChild(n)
    )");
    EXPECT_EQ(referencedFunctions(), before + 2);
    run("n:removeFromParent(); n = nil");
    testhooks::drainPool();
    EXPECT_EQ(referencedFunctions(), before);
}

TEST_F(CoreBindTest, UpdateHandlerGetsTheFrameTimeUntilUnscheduled) {
    run(R"(
        ticks = {}
        n = cc.Node:create()
        scene:addChild(n)
        n:scheduleUpdateWithPriorityLua(function(dt) ticks[#ticks + 1] = dt end, 0)
    )");
    testhooks::runFrames(2, 0.25f);
    EXPECT_EQ(eval("#ticks"), "2");
    EXPECT_EQ(eval("ticks[1]"), "0.25");
    run("n:unscheduleUpdate()");
    testhooks::runFrames(2, 0.25f);
    EXPECT_EQ(eval("#ticks"), "2");
    run("n:removeFromParent(); n = nil; ticks = nil");
}

TEST_F(CoreBindTest, UpdatePriorityThatIsNoNumberTakesNoHandler) {
    int before = referencedFunctions();
    run("local n = cc.Node:create(); n:scheduleUpdateWithPriorityLua(function() end, 'high')");
    EXPECT_EQ(referencedFunctions(), before);
}

TEST_F(CoreBindTest, GetPositionGivesTheNodesCoordinatesWhateverTheArguments) {
    run("n = cc.Node:create(); n:setPosition(3, 4)");
    EXPECT_EQ(eval("select('#', n:getPosition())"), "2");
    EXPECT_EQ(eval("table.concat({n:getPosition()}, ',')"), "3,4");
    EXPECT_EQ(eval("table.concat({n:getPosition(5, 6)}, ',')"), "3,4");
    run("n = nil");
}

TEST_F(CoreBindTest, SizeAndAnchorTakeATableOrTwoNumbersAndReturnTheNode) {
    run(R"(
        n = cc.Node:create()
        same1 = n:setContentSize({width = 10, height = 20}) == n
        n:setAnchorPoint(0.25, 0.75)
    )");
    Node* node = nullptr;
    lua_getglobal(L, "n");
    ASSERT_TRUE(luaToObject(L, lua_gettop(L), "cc.Node", &node));
    lua_pop(L, 1);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(eval("same1"), "true");
    EXPECT_FLOAT_EQ(node->getContentSize().height, 20.0f);
    EXPECT_FLOAT_EQ(node->getAnchorPoint().y, 0.75f);
    run("n:setContentSize(7, 8); n:setAnchorPoint({x = 0.5, y = 0})");
    EXPECT_FLOAT_EQ(node->getContentSize().width, 7.0f);
    EXPECT_FLOAT_EQ(node->getAnchorPoint().x, 0.5f);
    // A size that does not convert changes nothing and gives no result.
    EXPECT_EQ(eval("select('#', n:setContentSize('big'))"), "0");
    EXPECT_FLOAT_EQ(node->getContentSize().width, 7.0f);
    run("n = nil; same1 = nil");
}

TEST_F(CoreBindTest, EnumerateChildrenStopsAtTrueReleasesTheHandlerAndReturnsTheNode) {
    int before = referencedFunctions();
    run(R"(
        parent = cc.Node:create()
        for i = 1, 3 do
            local c = cc.Node:create()
            c:setName('item')
            c:setTag(i)
            parent:addChild(c)
        end
        seen = {}
        result = parent:enumerateChildren('item', function(child)
            seen[#seen + 1] = child:getTag()
            return true
        end)
    )");
    EXPECT_EQ(eval("table.concat(seen, ',')"), "1");
    EXPECT_EQ(eval("result == parent"), "true");
    EXPECT_EQ(referencedFunctions(), before);
    run("seen = {}; parent:enumerateChildren('item', function(child) seen[#seen + 1] = child:getTag() end)");
    EXPECT_EQ(eval("table.concat(seen, ',')"), "1,2,3");
    run("parent = nil; result = nil; seen = nil");
}

TEST_F(CoreBindTest, AdditionalTransformTakesAnAffineOrAMatrixTable) {
    run(R"(
        n = cc.Node:create()
        r = n:setAdditionalTransform({a = 1, b = 0, c = 0, d = 1, tx = 5, ty = 0})
    )");
    EXPECT_EQ(eval("r == n"), "true");
    Node* node = nullptr;
    lua_getglobal(L, "n");
    ASSERT_TRUE(luaToObject(L, lua_gettop(L), "cc.Node", &node));
    lua_pop(L, 1);
    EXPECT_FLOAT_EQ(node->getNodeToParentTransform().m[12], 5.0f);
    run("n:setAdditionalTransform({1,0,0,0, 0,1,0,0, 0,0,1,0, 0,9,0,1})");
    EXPECT_FLOAT_EQ(node->getNodeToParentTransform().m[13], 9.0f);
    run("n:setRotationQuat({x = 0, y = 0, z = 0, w = 1})");
    run("n = nil; r = nil");
}
