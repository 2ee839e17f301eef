// cc.Node's hand-written methods from scripts: node events, per-frame updates, enumeration, positions and
// transforms, and the release of handlers with their node.
#include "CoreBindFixture.h"

#include "2d/Node.h"

using namespace cocos2d;

// The script adds, removes and re-adds the node, but only one enter and one exit are expected. So
// the second addChild, made after unregisterScriptHandler, must reach no handler. The two
// transition events must come between enter and exit, in the order listed.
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
    // Detaches the node and clears the globals this test made, so the scene keeps no child from
    // this test.
    run("n:removeFromParent(); n = nil; events = nil");
}

TEST_F(CoreBindTest, HandlersGoWithTheirNode) {
    // Taken as a baseline, so only the change counts: the two handlers registered below should
    // raise it by exactly two.
    int before = referencedFunctions();
    run(R"(
        n = cc.Node:create()
        n:registerScriptHandler(function() end)
        n:scheduleUpdateWithPriorityLua(function() end, 0)
        scene:addChild(n)
    )");
    // One for the node-event handler and one for the update handler.
    EXPECT_EQ(referencedFunctions(), before + 2);
    run("n:removeFromParent(); n = nil");
    // The handlers are expected to go only when the node itself is freed. Since create left the
    // node autoreleased, that happens at the pool drain and not at removeFromParent.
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
    // Two frames of 0.25 each: the handler records its dt, so there are two entries and the first
    // is 0.25.
    testhooks::runFrames(2, 0.25f);
    EXPECT_EQ(eval("#ticks"), "2");
    EXPECT_EQ(eval("ticks[1]"), "0.25");
    run("n:unscheduleUpdate()");
    // Two more frames after unscheduleUpdate add nothing, so the count stays at 2.
    testhooks::runFrames(2, 0.25f);
    EXPECT_EQ(eval("#ticks"), "2");
    run("n:removeFromParent(); n = nil; ticks = nil");
}

TEST_F(CoreBindTest, UpdatePriorityThatIsNoNumberTakesNoHandler) {
    int before = referencedFunctions();
    // The priority is a string. The baseline must still hold, so a call refused for its priority
    // must not keep the function it was given.
    run("local n = cc.Node:create(); n:scheduleUpdateWithPriorityLua(function() end, 'high')");
    EXPECT_EQ(referencedFunctions(), before);
}

TEST_F(CoreBindTest, GetPositionGivesTheNodesCoordinatesWhateverTheArguments) {
    run("n = cc.Node:create(); n:setPosition(3, 4)");
    // getPosition gives x and y as two separate results, not as one point table.
    EXPECT_EQ(eval("select('#', n:getPosition())"), "2");
    EXPECT_EQ(eval("table.concat({n:getPosition()}, ',')"), "3,4");
    // The extra numbers are ignored: the position stays 3,4 and is not set to 5,6.
    EXPECT_EQ(eval("table.concat({n:getPosition(5, 6)}, ',')"), "3,4");
    run("n = nil");
}

TEST_F(CoreBindTest, SizeAndAnchorTakeATableOrTwoNumbersAndReturnTheNode) {
    run(R"(
        n = cc.Node:create()
        same1 = n:setContentSize({width = 10, height = 20}) == n
        n:setAnchorPoint(0.25, 0.75)
    )");
    // Fetches the C++ node behind the Lua global, so the values are read on the engine side and
    // not through the getters under test.
    Node* node = nullptr;
    lua_getglobal(L, "n");
    ASSERT_TRUE(luaToObject(L, lua_gettop(L), "cc.Node", &node));
    // Pops the value lua_getglobal pushed, leaving the Lua stack as it was.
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

// The handler returns true on the first child, so the enumeration stops after tag 1. The handler
// is still released, since the count is back at the baseline, and the call gives back the parent.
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
    // A handler that returns nothing lets the enumeration go on. All three children are seen in
    // the order addChild put them, 1, 2, 3.
    run("seen = {}; parent:enumerateChildren('item', function(child) seen[#seen + 1] = child:getTag() end)");
    EXPECT_EQ(eval("table.concat(seen, ',')"), "1,2,3");
    run("parent = nil; result = nil; seen = nil");
}

// The node has no position, rotation or scale of its own, so its node-to-parent transform is just
// the added one. The affine table's tx of 5 appears at m[12], the x translation of the
// column-major 4×4 matrix.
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
    // The 16-number table is read in the same column-major order, so its 14th entry, 9, lands at
    // m[13], the y translation.
    run("n:setAdditionalTransform({1,0,0,0, 0,1,0,0, 0,0,1,0, 0,9,0,1})");
    EXPECT_FLOAT_EQ(node->getNodeToParentTransform().m[13], 9.0f);
    run("n = nil; r = nil");
}

// The entries `keys` of a table of numbers, rounded to thousandths (no negative zero), joined by commas.
static const char* const kRounded = R"(
    function rounded(t, keys)
        local out = {}
        for _, k in ipairs(keys) do
            out[#out + 1] = string.format('%.3f', math.floor(t[k] * 1000 + 0.5) / 1000 + 0)
        end
        return table.concat(out, ',')
    end
)";

TEST_F(CoreBindTest, RotationQuatTurnsTheNodeAndItsGettersAndTransformSayHow) {
    run(kRounded);
    // A quarter turn about z (counter-clockwise), then a quarter turn about x.
    run(R"(
        n = cc.Node:create()
        h = math.sqrt(0.5)
        r = n:setRotationQuat({x = 0, y = 0, z = h, w = h})
    )");
    EXPECT_EQ(eval("r == n"), "true");
    // sqrt(0.5) rounds to 0.707, so the quaternion reads back as it was set.
    EXPECT_EQ(eval("rounded(n:getRotationQuat(), {'x', 'y', 'z', 'w'})"), "0.000,0.000,0.707,0.707");
    EXPECT_EQ(eval("string.format('%.3f %.3f %.3f', n:getRotation(), n:getRotationSkewX(), "
                   "n:getRotationSkewY())"),
              "-90.000 -90.000 -90.000")
        << "node angles turn clockwise";
    // The x axis goes to y, the y axis to minus x.
    EXPECT_EQ(eval("rounded(n:getNodeToParentTransform(), {1, 2, 5, 6})"), "0.000,1.000,-1.000,0.000");
    // This replaces the z turn rather than adding to it, which is why getRotation3D then reads 0
    // for z.
    run("n:setRotationQuat({x = h, y = 0, z = 0, w = h})");
    EXPECT_EQ(eval("rounded(n:getRotation3D(), {'x', 'y', 'z'})"), "90.000,0.000,0.000");
    // Entries 6, 7, 10, 11 are m[5], m[6], m[9], m[10]. The y column's (y,z) is (0,1), so y goes
    // to z; the z column's (y,z) is (-1,0), so z goes to minus y.
    EXPECT_EQ(eval("rounded(n:getNodeToParentTransform(), {6, 7, 10, 11})"), "0.000,1.000,-1.000,0.000");
    EXPECT_EQ(errorOf("n:setRotationQuat('quarter')"),
              "cc.Node:setRotationQuat has wrong number of arguments: 1, was expecting 1 \n");
    run("n, h, r, rounded = nil");
}

TEST_F(CoreBindTest, PlainGettersAnswerWhatTheNodeHolds) {
    run("n = cc.Node:create(); scene:addChild(n)");
    Node* node = global<Node>("n", "cc.Node");
    ASSERT_NE(node, nullptr);
    // The values are set on the C++ side, so the Lua getters are checked against state they did
    // not write.
    node->setScaleX(2);
    node->setScaleY(3);
    node->setScaleZ(4);
    node->setRotationSkewX(10);
    node->setRotationSkewY(20);
    node->setAnchorPoint(Vec2(0.25f, 0.75f));
    // Each row pairs a Lua expression with its expected text; a failure is reported with its
    // expression.
    struct Case {
        const char* expression;
        const char* value;
    } cases[] = {
        {"n:getScale()", "2"},
        {"n:getScaleX()", "2"},
        {"n:getScaleY()", "3"},
        {"n:getScaleZ()", "4"},
        {"n:getRotation()", "10"},
        {"n:getRotationSkewX()", "10"},
        {"n:getRotationSkewY()", "20"},
        {"n:getAnchorPoint().x .. ',' .. n:getAnchorPoint().y", "0.25,0.75"},
        {"n:getNumberOfRunningActions()", "0"},
        {"n:getGLProgram()", "nil"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eval(c.expression), c.value) << c.expression;
    // No frame runs between these calls, so both five-second delays are still running when
    // counted.
    run("n:runAction(cc.DelayTime:create(5)); n:runAction(cc.DelayTime:create(5))");
    EXPECT_EQ(eval("n:getNumberOfRunningActions()"), "2");
    run("n:stopAllActions()");
    EXPECT_EQ(eval("n:getNumberOfRunningActions()"), "0");
    EXPECT_EQ(errorOf("n:getScaleX(1)"),
              "cc.Node:getScaleX has wrong number of arguments: 1, was expecting 0\n");
    // A Director passed as self fails the type check before any Node code runs.
    EXPECT_EQ(errorOf("cc.Node.getRotation(cc.Director:getInstance())"),
              "invalid 'self' in function 'lua_cocos2dx_Node_getRotation'");
    run("n:removeFromParent(); n = nil");
}

TEST_F(CoreBindTest, RemovingAChildCleansItUpUnlessToldNot) {
    // removeChild with false skips cleanup, so kept's action survives (1). The one-argument form
    // cleans up, so dropped's action is stopped (0).
    run(R"(
        parent = cc.Node:create()
        scene:addChild(parent)
        kept, dropped = cc.Node:create(), cc.Node:create()
        parent:addChild(kept)
        parent:addChild(dropped)
        kept:runAction(cc.DelayTime:create(5))
        dropped:runAction(cc.DelayTime:create(5))
        parent:removeChild(kept, false)
        parent:removeChild(dropped)
    )");
    EXPECT_EQ(eval("parent:getChildrenCount()"), "0");
    EXPECT_EQ(eval("kept:getNumberOfRunningActions() .. ',' .. dropped:getNumberOfRunningActions()"), "1,0");
    // removeAllChildren also detaches kept, which was added back, so it ends with no parent.
    run("parent:addChild(kept); parent:addChild(cc.Node:create()); parent:removeAllChildren()");
    EXPECT_EQ(eval("parent:getChildrenCount() .. ',' .. tostring(kept:getParent())"), "0,nil");
    EXPECT_EQ(errorOf("parent:removeChild()"),
              "cc.Node:removeChild has wrong number of arguments: 0, was expecting 1\n");
    // A number is not a node, so the arguments are refused even though the count is right.
    EXPECT_EQ(errorOf("parent:removeChild(5)"),
              "invalid arguments in function 'lua_cocos2dx_Node_removeChild'");
    run("parent:removeFromParent(); parent, kept, dropped = nil");
}

TEST_F(CoreBindTest, AddChildRaisesForATreeTooDeepAndForAHeldSceneAndLeavesTheTreeAsItWas) {
    // A script that links 60,000 nodes, each under the last or each over the last, stops at the limit.
    run(R"(
        function grow(downwards)
            local top = cc.Node:create()
            local tip = top
            if downwards then scene:addChild(top) end
            for i = 1, 60000 do
                local n = cc.Node:create()
                local ok, err
                if downwards then ok, err = pcall(tip.addChild, tip, n) else ok, err = pcall(n.addChild, n, top) end
                if not ok then return i, err, top end
                if downwards then tip = n else top = n end
            end
            return 60000, 'no error', top
        end
    )");
    const std::string tooDeep = "cc.Node:addChild: the tree would be more than 1024 levels deep";
    // Downwards the top lies one level below the scene; upwards the chain is not in the scene yet.
    EXPECT_EQ(eval("table.concat({grow(true)}, '|', 1, 2)"), "1024|" + tooDeep);
    // Upwards, no scene level is counted, so one more link succeeds (1025). The chain is then as
    // deep as allowed, so it cannot go under the scene either.
    run("count, message, chain = grow(false)");
    EXPECT_EQ(eval("count .. '|' .. message"), "1025|" + tooDeep);
    EXPECT_EQ(errorOf("scene:addChild(chain)"), tooDeep);
    // The refused addChild leaves the chain without a parent.
    EXPECT_EQ(eval("tostring(chain:getParent())"), "nil");

    EXPECT_EQ(errorOf("cc.Scene:create():addChild(scene)"),
              "cc.Node:addChild: a scene that is running or on the Director's scene stack cannot be a child");
    // The refusal likewise leaves the running scene without a parent.
    EXPECT_EQ(eval("tostring(scene:getParent())"), "nil");
    cocos2d::testhooks::runFrames(2);
    // Removes the downward chain that grow(true) left hanging from the scene.
    run("scene:removeAllChildren(); chain, grow = nil");
}
