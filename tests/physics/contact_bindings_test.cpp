// Contact listeners made in Lua: begin and separate reach the handlers, begin and pre-solve answers decide
// whether bodies collide, solve records live only while their handler runs, and changes made inside a
// handler wait for the step to end.
#include "PhysicsFixture.h"

#include "physics/PhysicsContact.h"

using namespace cocos2d;

// The two boxes are 20 wide with centres 18 apart, so they overlap by 2 points and the first step
// reports a contact. Both carry contact-test bit 1, so the pair is reported to the listener.
TEST_F(PhysicsTest, TouchingBodiesGiveBeginThenSeparateToTheLuaHandlers) {
    run(R"(
        world:setGravity({x = 0, y = 0})
        local moving = cc.PhysicsBody:createBox({width = 20, height = 20})
        moving:setContactTestBitmask(1)
        local wall = cc.PhysicsBody:createBox({width = 20, height = 20})
        wall:setDynamic(false)
        wall:setContactTestBitmask(1)
        mover = place("mover", moving, 100, 100)
        place("wall", wall, 118, 100)
        listener = cc.EventListenerPhysicsContact:create()
        listener:registerScriptHandler(function(contact)
            local a = contact:getShapeA():getBody():getNode():getName()
            local b = contact:getShapeB():getBody():getNode():getName()
            local data = contact:getContactData()
            note("begin", tolua.type(contact), a < b and a .. "+" .. b or b .. "+" .. a, #data.points > 0)
            return true
        end, 53)
        listener:registerScriptHandler(function(contact) note("separate", tolua.type(contact)) end, 56)
        dispatcher:addEventListenerWithFixedPriority(listener, 1)
    )");
    // The begin handler sorts the two node names before noting them, so the expected line holds
    // whichever shape the contact names as A.
    testhooks::stepFrame();
    EXPECT_EQ(noted(), "begin cc.PhysicsContact mover+wall true");

    // At x = 300 the mover is 182 from the wall, so the next step ends the contact. The log keeps
    // the earlier begin because noted() reads every entry.
    run("mover:setPosition(300, 100)");
    testhooks::stepFrame();
    EXPECT_EQ(noted(), "begin cc.PhysicsContact mover+wall true|separate cc.PhysicsContact");
    run("dispatcher:removeEventListener(listener); listener = nil; mover = nil");
}

// A ball dropped on a floor rests on it unless the listener's answer lets it through.
TEST_F(PhysicsTest, BeginAndPreSolveAnswersDecideWhetherTheBallPassesTheFloor) {
    // Each registration runs after its case's ball, floor and listener exist. fallsThrough tells
    // which side of the floor the ball must end on.
    struct Case {
        const char* registration;
        bool fallsThrough;
    };
    // The answer is not read by Lua truthiness: 0, which Lua counts as true, lets the ball through
    // like false and nil, while 1 holds it like true. Both the begin type 53 and the pre-solve
    // type 54 decide the collision.
    const Case cases[] = {
        {"listener:registerScriptHandler(function() return true end, 53)", false},
        {"listener:registerScriptHandler(function() end, 53)", true},
        {"listener:registerScriptHandler(function() return false end, 53)", true},
        {"listener:registerScriptHandler(function() return 0 end, 53)", true},
        {"listener:registerScriptHandler(function() return 1 end, 53)", false},
        {"listener:registerScriptHandler(function() return false end, 54)", true},
        {"listener:registerScriptHandler(function() return true end, 54)", false},
        // Not reported without a contact-test bit: the floor holds the ball whatever the handler says.
        {"ball:getPhysicsBody():setContactTestBitmask(0); "
         "floorNode:getPhysicsBody():setContactTestBitmask(0); "
         "listener:registerScriptHandler(function() return false end, 53)",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.registration);
        // The masks 0xFFFFFFFF and -1 both set every bit, so every pair is reported. The floor's
        // edge box, 20 high and centred at y = 100, has its top at 110 and its bottom at 90.
        run(R"(
            world:setGravity({x = 0, y = -980})
            local body = cc.PhysicsBody:createCircle(10)
            body:setContactTestBitmask(0xFFFFFFFF)
            ball = place("ball", body, 100, 200)
            local floor = cc.PhysicsBody:createEdgeBox({width = 400, height = 20})
            floor:setContactTestBitmask(-1)
            floorNode = place("floor", floor, 100, 100)
            listener = cc.EventListenerPhysicsContact:create()
            dispatcher:addEventListenerWithFixedPriority(listener, 1)
        )");
        run(c.registration);
        // At sixty frames a second this is a second and a half. A ball the floor lets through is
        // then far below it.
        testhooks::runFrames(90);
        const double y = std::stod(eval("ball:getPositionY()"));
        // Resting on the top edge at 110, the ball's centre sits near 120, so 109 allows for a
        // little sinking. 90 is the floor's lower edge, which a ball that was let through has
        // crossed.
        if (c.fallsThrough)
            EXPECT_LT(y, 90.0);
        else
            EXPECT_GT(y, 110.0 - 1.0);
        run(R"(
            dispatcher:removeEventListener(listener)
            ball:removeFromParent(); floorNode:removeFromParent()
            listener = nil; ball = nil; floorNode = nil
        )");
        // The drain frees the removed nodes and listener, so the next case starts with only its
        // own bodies and handler.
        testhooks::drainPool();
    }
}

// The ball starts 5 points above the floor top and lands within the first frames. Its material
// friction is 0.25, which the pre-solve handler raises to 0.75 and the post-solve handler then
// reads.
TEST_F(PhysicsTest, SolveRecordsReachTheirHandlersAndDieWithTheCall) {
    run(R"(
        world:setGravity({x = 0, y = -980})
        local body = cc.PhysicsBody:createCircle(10, {density = 1, restitution = 0, friction = 0.25})
        body:setContactTestBitmask(1)
        place("ball", body, 100, 125)
        local floor = cc.PhysicsBody:createEdgeBox({width = 400, height = 20})
        place("floor", floor, 100, 100)
        listener = cc.EventListenerPhysicsContact:create()
        listener:registerScriptHandler(function(contact, solve)
            if not pre then pre = tolua.type(contact) .. " " .. tolua.type(solve) end
            kept = solve
            solve:setFriction(0.75)
            return true
        end, 54)
        listener:registerScriptHandler(function(contact, solve)
            if not post then post = tolua.type(solve) .. " " .. solve:getFriction() end
        end, 55)
        dispatcher:addEventListenerWithFixedPriority(listener, 1)
    )");
    // pre and post are set only on the first call of each handler, so later contacts do not
    // overwrite them.
    testhooks::runFrames(30);
    EXPECT_EQ(eval("pre"), "cc.PhysicsContact cc.PhysicsContactPreSolve");
    EXPECT_EQ(eval("post"), "cc.PhysicsContactPostSolve 0.75") << "the pre-solve change held for the step";
    // kept is the solve record from the last pre-solve call; by now that call has returned.
    EXPECT_NE(errorOf("kept:getFriction()").find("invalid 'self'"), std::string::npos)
        << "a record kept past its handler reaches nothing";
    run("dispatcher:removeEventListener(listener); listener = nil; kept = nil; pre = nil; post = nil");
}

// The boxes overlap by 10, so the first step calls begin. Begin removes b and places c in the
// middle of that step.
TEST_F(PhysicsTest, ChangesMadeInsideAHandlerWaitForTheStepToEnd) {
    run(R"(
        world:setGravity({x = 0, y = 0})
        local a = cc.PhysicsBody:createBox({width = 20, height = 20})
        a:setContactTestBitmask(1)
        local b = cc.PhysicsBody:createBox({width = 20, height = 20})
        b:setContactTestBitmask(1)
        place("a", a, 100, 100)
        victim = place("b", b, 110, 100)
        listener = cc.EventListenerPhysicsContact:create()
        listener:registerScriptHandler(function(contact)
            note("begin", #world:getAllBodies())
            victim:removeFromParent()
            place("c", cc.PhysicsBody:createCircle(5), 300, 300)
            note("still", #world:getAllBodies())
            return true
        end, 53)
        listener:registerScriptHandler(function() note("separate", #world:getAllBodies()) end, 56)
        dispatcher:addEventListenerWithFixedPriority(listener, 1)
    )");
    testhooks::stepFrame();
    // The membership list follows at once; the space itself changes once the step is over, which is when
    // the removed body's contact ends.
    EXPECT_EQ(noted(), "begin 2|still 2|separate 2");
    // After the step the count is 2 again, for a different pair: b has left and c has joined.
    EXPECT_EQ(eval("#world:getAllBodies()"), "2");
    run("dispatcher:removeEventListener(listener); listener = nil; victim = nil");
}

TEST_F(PhysicsTest, RegisteringContactHandlersKeepsOneReferencePerKnownType) {
    // The count is taken first so that only the references made by this script are measured.
    const int before = referencedFunctions();
    run(R"(
        listener = cc.EventListenerPhysicsContact:create()
        listener:registerScriptHandler(function() end, 53)
        listener:registerScriptHandler(function() end, 53)
        listener:registerScriptHandler(function() end, 56)
        listener:registerScriptHandler(function() end, 52)
        listener:registerScriptHandler(function() end, 57)
    )");
    // Of the five registrations, only the second 53 and the 56 are held at the end, because the
    // second 53 replaces the first.
    EXPECT_EQ(referencedFunctions(), before + 2) << "a replaced handler is released; other types take none";
    // The lambda reads the C++ listener behind the Lua global, then pops it so the Lua stack ends
    // as it started.
    auto* listener = [&] {
        lua_getglobal(L, "listener");
        EventListenerPhysicsContact* out = nullptr;
        luaToObject(L, -1, "cc.EventListenerPhysicsContact", &out);
        lua_pop(L, 1);
        return out;
    }();
    ASSERT_NE(listener, nullptr);
    EXPECT_TRUE(listener->onContactBegin && listener->onContactSeparate);
    EXPECT_FALSE(listener->onContactPreSolve || listener->onContactPostSolve);
    run("listener = nil");
    // The listener is freed only once the drain runs. Freeing it releases both handler references,
    // so the count returns to its starting value.
    testhooks::drainPool();
    EXPECT_EQ(referencedFunctions(), before);
}
