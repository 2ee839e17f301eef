// Joints from Lua: each kind holds its bodies as it says once added to the world, the world and the bodies
// list it, every way of removing one leaves scripts an error instead of a dead joint, and input chipmunk
// would abort on never reaches it.
#include "PhysicsFixture.h"

#include "TestHooks.h"

using namespace cocos2d;

namespace {

class JointTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        run(R"(
            -- Two balls of radius 5: a at (300, 300) and b at (360, 300), each on its node.
            function pair(staticA)
                a = cc.PhysicsBody:createCircle(5)
                b = cc.PhysicsBody:createCircle(5)
                a:setDynamic(not staticA)
                na = place("a", a, 300, 300)
                nb = place("b", b, 360, 300)
            end
            function distance()
                local pa, pb = a:getPosition(), b:getPosition()
                return math.sqrt((pa.x - pb.x) ^ 2 + (pa.y - pb.y) ^ 2)
            end
            origin = {x = 0, y = 0}
        )");
    }

    void TearDown() override {
        run("scene:removeAllChildren(); a, b, na, nb, joint, pair, distance, origin = nil");
        testhooks::drainPool();
        PhysicsTest::TearDown();
    }
};

}  // namespace

TEST_F(JointTest, ADistanceJointHoldsTwoFallingBodiesAtTheirDistanceAndTheWorldListsIt) {
    run(R"(
        pair(false)
        joint = cc.PhysicsJointDistance:construct(a, b, origin, origin)
        note(tolua.type(joint), world:addJoint(joint))
        -- Pushed sideways: only the joint keeps them 60 apart.
        b:setVelocity({x = 150, y = 0})
    )");
    testhooks::runFrames(60);
    run(R"(
        local listed = world:getJoints()
        note(#listed, listed[1] == joint, #a:getJoints(), b:getJoints()[1] == joint)
        note(joint:getBodyA() == a, joint:getBodyB() == b, joint:isEnabled())
        note(string.format("%.0f", distance()), a:getPosition().y < 290, b:getPosition().y < 290)
    )");
    EXPECT_EQ(noted(), "cc.PhysicsJointDistance true|1 true 1 true|true true true|60 true true");

    // Disabled, it stays listed but lets go.
    run("joint:setEnable(false); a:setVelocity({x = -200, y = 0}); b:setVelocity({x = 200, y = 0})");
    testhooks::runFrames(30);
    EXPECT_EQ(
        eval("#world:getJoints() .. ' ' .. tostring(joint:isEnabled()) .. ' ' .. tostring(distance() > 100)"),
        "1 false true");
}

TEST_F(JointTest, EachKindHoldsItsBodiesAsItSays) {
    struct Case {
        const char* joint;  // made after pair(staticA), from a and b
        bool staticA;
        const char* push;   // run once the joint is in the world
        const char* check;  // true after two seconds
    };
    const Case cases[] = {
        // Welded: the distance and the turn between them stay.
        {"cc.PhysicsJointFixed:construct(a, b, {x = 330, y = 300})", false,
         "b:setVelocity({x = 0, y = 60}); a:setAngularVelocity(1)",
         "math.abs(distance() - 60) < 1 and math.abs(a:getRotation() - b:getRotation()) < 1"},
        // A pendulum about a's centre: b swings down on its circle.
        {"cc.PhysicsJointPin:construct(a, b, {x = 300, y = 300})", true, "",
         "math.abs(distance() - 60) < 0.5 and b:getPosition().y < 290"},
        {"cc.PhysicsJointPin:construct(a, b, origin, {x = -60, y = 0})", true, "",
         "math.abs(distance() - 60) < 0.5 and b:getPosition().y < 290"},
        // A rope: b falls until it is 80 away.
        {"cc.PhysicsJointLimit:construct(a, b, origin, origin, 0, 80)", true, "",
         "distance() > 70 and distance() < 80.5"},
        // Without limits, at most as far as it was.
        {"cc.PhysicsJointLimit:construct(a, b, origin, origin)", true, "",
         "distance() < 60.5 and b:getPosition().y < 290"},
        // A stiff spring holds b near its rest length; it sags a little under gravity.
        {"cc.PhysicsJointSpring:construct(a, b, origin, origin, 400, 20)", true, "",
         "distance() > 55 and distance() < 70 and b:getPosition().y > 200"},
        // On a level groove through a's centre, b slides sideways but does not fall.
        {"cc.PhysicsJointGroove:construct(a, b, {x = -200, y = 0}, {x = 200, y = 0}, origin)", true,
         "b:setVelocity({x = 40, y = 0})",
         "math.abs(b:getPosition().y - 300) < 0.5 and b:getPosition().x > 370"},
        // Turned and let go, b is drawn back to the angle it started at.
        {"cc.PhysicsJointRotarySpring:construct(a, b, 5000, 1000)", true,
         "a:setGravityEnable(false); b:setGravityEnable(false); b:setAngularVelocity(3)",
         "math.abs(b:getRotation()) < 20"},
        {"cc.PhysicsJointRotaryLimit:construct(a, b, -0.5, 0.5)", true,
         "b:setGravityEnable(false); b:setAngularVelocity(5)", "math.abs(b:getRotation()) < 29.5"},
        {"cc.PhysicsJointRotaryLimit:construct(a, b)", true,
         "b:setGravityEnable(false); b:setAngularVelocity(5)", "math.abs(b:getRotation()) < 0.5"},
        // A static gear lets b turn neither way; a ratchet one way only.
        {"cc.PhysicsJointGear:construct(a, b, 0, 1)", true,
         "b:setGravityEnable(false); b:setAngularVelocity(5)", "math.abs(b:getRotation()) < 0.5"},
        {"cc.PhysicsJointRatchet:construct(a, b, 0, 0.1)", true,
         "b:setGravityEnable(false); b:setAngularVelocity(5)", "b:getRotation() < -500"},
        {"cc.PhysicsJointRatchet:construct(a, b, 0, 0.1)", true,
         "b:setGravityEnable(false); b:setAngularVelocity(-5)", "b:getRotation() < 6"},
        // A motor keeps a turning at its rate relative to b; against a static a, b turns the other way.
        {"cc.PhysicsJointMotor:construct(a, b, 2)", true, "b:setGravityEnable(false)",
         "math.abs(b:getAngularVelocity() + 2) < 0.01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.joint);
        run(std::string("pair(") + (c.staticA ? "true" : "false") + ")");
        testhooks::runFrames(1);  // the bodies take their nodes' places
        run(std::string("joint = ") + c.joint);
        EXPECT_EQ(eval("tostring(world:addJoint(joint))"), "true");
        run(c.push);
        testhooks::runFrames(120);
        EXPECT_EQ(eval(c.check), "true") << "distance " << eval("distance()") << ", b at "
                                         << eval("b:getPosition().x .. ',' .. b:getPosition().y")
                                         << ", turned " << eval("a:getRotation() .. ' ' .. b:getRotation()");
        run("scene:removeAllChildren(); na, nb = nil");
        testhooks::drainPool();
    }
}

TEST_F(JointTest, ARemovedJointGivesScriptsAnErrorWhateverRemovedIt) {
    const struct {
        const char* remove;
        bool bodiesKeepIt;  // the joint is only out of the world
        bool bLives;
    } cases[] = {
        {"world:removeJoint(joint)", false, true},
        {"joint:removeFormWorld()", false, true},
        {"world:removeAllJoints()", false, true},
        // Its body leaves the world.
        {"na:removeFromParent()", false, true},
        {"scene:removeAllChildren()", false, false},
        {"world:removeJoint(joint, false)", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remove);
        run("pair(false); joint = cc.PhysicsJointDistance:construct(a, b, origin, origin); "
            "world:addJoint(joint)");
        testhooks::runFrames(2);
        run(c.remove);
        testhooks::runFrames(2);
        testhooks::drainPool();
        EXPECT_EQ(eval("#world:getJoints()"), "0");
        if (c.bodiesKeepIt) {
            EXPECT_EQ(eval("tostring(joint:isEnabled()) .. ' ' .. #b:getJoints()"), "true 1");
            run("b:setVelocity({x = 300, y = 0})");
            testhooks::runFrames(30);
            EXPECT_EQ(eval("tostring(distance() > 100)"), "true") << "a joint out of the world holds nothing";
        } else {
            EXPECT_EQ(errorOf("joint:isEnabled()"),
                      "invalid 'self' in function 'lua_cocos2dx_physics_PhysicsJoint_isEnabled'");
            EXPECT_EQ(errorOf("world:addJoint(joint)"),
                      "invalid arguments in function 'lua_cocos2dx_physics_PhysicsWorld_addJoint'");
            if (c.bLives) {
                EXPECT_EQ(eval("#b:getJoints()"), "0");
            }
        }
        run("scene:removeAllChildren(); na, nb = nil");
        testhooks::drainPool();
    }
}

TEST_F(JointTest, RemovingFromAContactHandlerWaitsForTheStepAndTheSceneTakesItsJointsAlong) {
    // The handler removes the joint, then the body, in the middle of the step that found the contact.
    run(R"(
        pair(false)
        joint = cc.PhysicsJointDistance:construct(a, b, origin, origin)
        world:addJoint(joint)
        a:setContactTestBitmask(0xFFFFFFFF)
        local floor = cc.PhysicsBody:createEdgeBox({width = 800, height = 10})
        floor:setContactTestBitmask(0xFFFFFFFF)
        place("floor", floor, 400, 250)
        listener = cc.EventListenerPhysicsContact:create()
        listener:registerScriptHandler(function(contact)
            if joint then
                world:removeJoint(joint)
                na:removeFromParent()
                note("removed", pcall(joint.isEnabled, joint))
                joint = nil
            end
            return true
        end, 53)
        dispatcher:addEventListenerWithFixedPriority(listener, 1)
    )");
    testhooks::runFrames(90);
    EXPECT_EQ(noted(),
              "removed false invalid 'self' in function 'lua_cocos2dx_physics_PhysicsJoint_isEnabled'");
    EXPECT_EQ(eval("#world:getJoints() .. ' ' .. #b:getJoints()"), "0 0");
    run("dispatcher:removeEventListener(listener); listener = nil; na = nil");

    // A world that goes takes its joints along; a script's joint is then an error too.
    run("pair(false); joint = cc.PhysicsJointPin:construct(a, b, origin, origin); world:addJoint(joint)");
    testhooks::runFrames(2);
    cocos2d::Director::getInstance()->replaceScene(cocos2d::Scene::create());
    testhooks::runFrames(2);
    testhooks::drainPool();
    EXPECT_EQ(errorOf("joint:getBodyA()"),
              "invalid 'self' in function 'lua_cocos2dx_physics_PhysicsJoint_getBodyA'");
    run("na, nb = nil; scene = cc.Director:getInstance():getRunningScene()");
}

TEST_F(JointTest, InputChipmunkWouldAbortOnIsRefused) {
    run("pair(false)");
    const struct {
        const char* call;
        const char* result;  // what the call gives, or the error it raises
    } cases[] = {
        {"cc.PhysicsJointDistance:construct(a, a, origin, origin)", "nil"},
        {"cc.PhysicsJointDistance:construct(a, b, origin, {x = 0/0, y = 0})", "nil"},
        {"cc.PhysicsJointPin:construct(a, b, {x = math.huge, y = 0})", "nil"},
        {"cc.PhysicsJointLimit:construct(a, b, origin, origin, 0, 0/0)", "nil"},
        {"cc.PhysicsJointSpring:construct(a, b, origin, origin, -1, 0)", "nil"},
        {"cc.PhysicsJointRotarySpring:construct(a, b, 1, -math.huge)", "nil"},
        {"cc.PhysicsJointRatchet:construct(a, b, 0, 0)", "nil"},
        {"cc.PhysicsJointGear:construct(a, b, 0, 0)", "nil"},
        {"cc.PhysicsJointMotor:construct(a, b, 0/0)", "nil"},
        {"cc.PhysicsJointDistance:construct(nil, b, origin, origin)",
         "invalid arguments in function 'lua_cocos2dx_physics_PhysicsJointDistance_construct'"},
        {"cc.PhysicsJointGroove:construct(a, b, origin, origin, 5)",
         "invalid arguments in function 'lua_cocos2dx_physics_PhysicsJointGroove_construct'"},
        {"cc.PhysicsJointDistance:construct(a, b)",
         "cc.PhysicsJointDistance:construct has wrong number of arguments: 2, was expecting 4\n"},
        {"cc.PhysicsJointRotaryLimit:construct(a, b, 1)",
         "cc.PhysicsJointRotaryLimit:construct has wrong number of arguments: 3, was expecting 4\n"},
        // Bodies in no world.
        {"world:addJoint(cc.PhysicsJointMotor:construct(cc.PhysicsBody:create(), b, 1))", "false"},
        {"world:addJoint(nil)", "invalid arguments in function 'lua_cocos2dx_physics_PhysicsWorld_addJoint'"},
        {"world:addJoint(a)", "invalid arguments in function 'lua_cocos2dx_physics_PhysicsWorld_addJoint'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        const std::string error = errorOf(std::string("result = tostring(") + c.call + ")");
        EXPECT_EQ(error == "<no error>" ? eval("result") : error, c.result);
    }
    // The bodies were never joined in the world, and the joints made on them go with them.
    EXPECT_EQ(eval("#world:getJoints()"), "0");
    testhooks::runFrames(5);
}
