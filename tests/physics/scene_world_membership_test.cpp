// Which world a body simulates in: that of the top-most scene above its node that has one, at any depth. A
// physics scene put under the plain running scene steps its own bodies; once the running scene gets its
// worlds from initWithPhysics, every body under it (the nested scene's too) moves to the outer world, and
// bodies leave and come back with their nodes.
#include "CoreBindFixture.h"

#include "physics/PhysicsWorld.h"

#include "2d/Scene.h"

#include <string>

using namespace cocos2d;

namespace {

class MembershipTest : public CoreBindTest {
protected:
    void SetUp() override {
        PhysicsWorld::enableForScenesWithPhysics();
        CoreBindTest::SetUp();
        // A ball three levels under a physics scene that is itself a grandchild of the running scene.
        run(R"(
            holder = cc.Node:create()
            scene:addChild(holder)
            inner = cc.Scene:createWithPhysics()
            inner:getPhysicsWorld():setGravity({x = 0, y = -500})
            local layer = cc.Node:create()
            inner:addChild(layer)
            ball = cc.Node:create()
            ball:setPosition(100, 400)
            ball:setPhysicsBody(cc.PhysicsBody:createCircle(5))
            layer:addChild(ball)
            holder:addChild(inner)
            -- Where the ball's body simulates: "inner", "outer", or "none".
            function worldOfBall()
                local world = ball:getPhysicsBody():getWorld()
                if world == nil then return "none" end
                if world == inner:getPhysicsWorld() then return "inner" end
                if world == scene:getPhysicsWorld() then return "outer" end
                return "other"
            end
        )");
        // Scripts cannot hold a node while it is out of the tree; the test does.
        holder = global<Node>("holder", "cc.Node");
        ASSERT_NE(holder, nullptr);
        holder->retain();
    }

    void TearDown() override {
        run("holder = nil; inner = nil; ball = nil; worldOfBall = nil");
        if (holder) holder->release();
        CoreBindTest::TearDown();
    }

    Node* holder = nullptr;

    double ballY() { return std::stod(eval("ball:getPositionY()")); }
};

}  // namespace

TEST_F(MembershipTest, ABodyJoinsTheWorldOfItsTopMostSceneThatHasOne) {
    EXPECT_EQ(eval("scene:getPhysicsWorld()"), "nil");
    EXPECT_EQ(eval("worldOfBall()"), "inner");
    testhooks::runFrames(30);
    const double afterInner = ballY();
    EXPECT_LT(afterInner, 400.0 - 50.0) << "the nested physics scene steps its bodies";

    // The running scene gets its worlds: the ball moves to the outer one, whose gravity is off here.
    run("scene:initWithPhysics(); scene:getPhysicsWorld():setGravity({x = 0, y = 0})");
    EXPECT_EQ(eval("worldOfBall()"), "outer");
    EXPECT_EQ(
        eval("#inner:getPhysicsWorld():getAllBodies() .. ' ' .. #scene:getPhysicsWorld():getAllBodies()"),
        "0 1");
    run("ball:getPhysicsBody():setVelocity({x = 0, y = 0})");
    testhooks::runFrames(30);
    EXPECT_NEAR(ballY(), afterInner, 0.5) << "only the outer world's gravity pulls it now";

    // Bodies added afterwards, directly under the running scene or deep in the nested one, join it too.
    run(R"(
        direct = cc.Node:create()
        direct:setPhysicsBody(cc.PhysicsBody:createCircle(5))
        scene:addChild(direct)
    )");
    EXPECT_EQ(eval("direct:getPhysicsBody():getWorld() == scene:getPhysicsWorld()"), "true");

    // Out of the tree the ball belongs to no world; back in, to the outer one again.
    run("holder:removeFromParentAndCleanup(false)");
    EXPECT_EQ(eval("worldOfBall()"), "none");
    run("scene:addChild(holder)");
    EXPECT_EQ(eval("worldOfBall()"), "outer");
    run("direct:removeFromParent(); direct = nil");
}

TEST_F(MembershipTest, ANestedPhysicsSceneTakenOutOfTheTreeTakesItsBodiesWithIt) {
    run("holder:removeFromParentAndCleanup(false)");
    EXPECT_EQ(eval("worldOfBall()"), "none");
    testhooks::runFrames(10);
    EXPECT_EQ(ballY(), 400.0) << "nothing steps a body off stage";
    run("scene:addChild(holder)");
    EXPECT_EQ(eval("worldOfBall()"), "inner");
}
