// Bodies moved from scripts: gravity and its switch, velocities, impulses, steady forces and torques, turning
// and its switch, shape materials that change the mass and the bounce, and values no game could mean, which
// must leave the body as it was (or held at a limit) instead of reaching chipmunk's aborting checks.
#include "PhysicsFixture.h"

#include <cmath>

using namespace cocos2d;

namespace {

class MotionTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        run("world:setGravity({x = 0, y = -100})");
        placeBody();
    }

    void TearDown() override {
        removeBody();
        PhysicsTest::TearDown();
    }

    // A body of mass 2 and moment 200 (its one shape has no density) on a node at (400, 300), at rest after
    // the frame in which it takes the node's place.
    void placeBody() {
        run(R"(
            body = cc.PhysicsBody:create(2)
            body:addShape(cc.PhysicsShapeCircle:create(10))
            mover = place("mover", body, 400, 300)
        )");
        testhooks::stepFrame();
        run("body:setVelocity({x = 0, y = 0})");
    }

    void removeBody() {
        run("mover:removeFromParent(); mover = nil; body = nil");
        testhooks::drainPool();
    }

    double number(const std::string& expr) {
        const std::string text = eval(expr);
        try {
            return std::stod(text);
        } catch (const std::exception&) {
            ADD_FAILURE() << expr << " gave " << text;
            return NAN;
        }
    }
};

}  // namespace

TEST_F(MotionTest, GravityVelocityImpulsesForcesAndTorquesMoveTheBodyAsTheLawsSay) {
    struct Case {
        const char* script;  // run once before one second of frames
        double vx, vy, w;    // velocity and angular velocity (radians, counter-clockwise) after it
        double rotation;     // the node's rotation (degrees, clockwise) after it; NAN: not checked
    };
    const Case cases[] = {
        {"", 0, -100, 0, 0},
        {"body:setGravityEnable(false)", 0, 0, 0, 0},
        {"body:setGravityEnable(false); body:setVelocity({x = 30, y = 0})", 30, 0, 0, 0},
        // 10 / mass 2; the gravity switch is on again.
        {"body:applyImpulse({x = 10, y = 0})", 5, -100, 0, 0},
        // Off the centre: (20 × 10) / moment 200 = 1 radian per second, and the node turns with it.
        {"body:setGravityEnable(false); body:applyImpulse({x = 0, y = 10}, {x = 20, y = 0})", 0, 5, 1,
         -180 / M_PI},
        {"body:setGravityEnable(false); body:setRotationEnable(false); "
         "body:applyImpulse({x = 0, y = 10}, {x = 20, y = 0})",
         0, 5, 0, 0},
        // A steady force of 4 on mass 2 for one second.
        {"body:setGravityEnable(false); body:applyForce({x = 4, y = 0})", 2, 0, 0, 0},
        {"body:setGravityEnable(false); body:applyForce({x = 4, y = 0}); body:applyForce({x = 4, y = 0}); "
         "body:resetForces(); body:applyForce({x = 0, y = 6})",
         0, 3, 0, 0},
        {"body:setGravityEnable(false); body:applyTorque(200)", 0, 0, 1, NAN},
        {"body:setGravityEnable(false); body:setAngularVelocity(2)", 0, 0, 2, -360 / M_PI},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        removeBody();
        placeBody();
        run(c.script);
        testhooks::runFrames(60);
        EXPECT_NEAR(number("body:getVelocity().x"), c.vx, 1e-3);
        EXPECT_NEAR(number("body:getVelocity().y"), c.vy, 1e-3);
        EXPECT_NEAR(number("body:getAngularVelocity()"), c.w, 1e-3);
        if (!std::isnan(c.rotation)) {
            EXPECT_NEAR(number("body:getRotation()"), c.rotation, 0.05);
            EXPECT_NEAR(physicsScene->getChildByName("mover")->getRotation(), c.rotation, 0.05);
        }
    }
    removeBody();
    placeBody();
    EXPECT_EQ(eval("body:isGravityEnabled() and body:isRotationEnabled()"), "true");
    run("body:setGravityEnable(false); body:setRotationEnable(false)");
    EXPECT_EQ(eval("body:isGravityEnabled()"), "false");
    EXPECT_EQ(eval("body:isRotationEnabled()"), "false");
}

TEST_F(MotionTest, ValuesNoGameCouldMeanLeaveTheBodyAsItWas) {
    const char* const refused[] = {
        "body:applyImpulse({x = 0/0, y = 1})",
        "body:applyImpulse({x = 1, y = 1}, {x = 1/0, y = 0})",
        "body:applyForce({x = -1/0, y = 0})",
        "body:applyTorque(0/0)",
        "body:setVelocity({x = 1/0, y = 0})",
        "body:setAngularVelocity(-1/0)",
        // The second of these forces would add up to an infinity; the third cancels the first.
        ("local f = {x = 3e38, y = 0}; body:applyForce(f); body:applyForce(f); "
         "f.x = -3e38; body:applyForce(f)"),
    };
    run("body:setGravityEnable(false)");
    for (const char* script : refused) {
        SCOPED_TRACE(script);
        run("body:resetForces(); body:setVelocity({x = 0, y = 0}); body:setAngularVelocity(0)");
        run(script);
        testhooks::runFrames(2);
        EXPECT_EQ(eval("body:getVelocity().x"), "0");
        EXPECT_EQ(eval("body:getVelocity().y"), "0");
        EXPECT_EQ(eval("body:getAngularVelocity()"), "0");
    }
    // A body flung far beyond any game (mass 1e-30, impulse 3e38) is held at the speed limit, finite, and the
    // world goes on stepping.
    run(R"(
        local light = cc.PhysicsBody:create(1e-30)
        light:addShape(cc.PhysicsShapeCircle:create(1))
        light:setGravityEnable(false)
        flung = place("flung", light, 0, 0)
    )");
    testhooks::stepFrame();
    run("flung:getPhysicsBody():applyImpulse({x = 3e38, y = 0}); flung:getPhysicsBody():applyTorque(3e38)");
    testhooks::runFrames(3);
    EXPECT_NEAR(number("flung:getPhysicsBody():getVelocity().x"), 1e12, 1e6);
    EXPECT_NEAR(number("flung:getPhysicsBody():getAngularVelocity()"), 1e12, 1e6);
    run("flung:removeFromParent(); flung = nil");
}

TEST_F(MotionTest, ShapeMaterialsChangeTheMassAndTheBounce) {
    // Density 0.1 over a circle of radius 10; the body's mass follows its shape's density.
    run(R"(
        ball = cc.PhysicsBody:createCircle(10)
        shape = ball:getShapes()[1]
    )");
    EXPECT_NEAR(number("ball:getMass()"), 0.1 * M_PI * 100, 1e-3);
    run("shape:setDensity(1)");
    EXPECT_NEAR(number("ball:getMass()"), M_PI * 100, 1e-2);
    EXPECT_NEAR(number("ball:getMoment()"), M_PI * 100 * 100 / 2, 1.0);
    run("shape:setMaterial({density = 2, restitution = 0.25, friction = 0.75})");
    EXPECT_EQ(eval("shape:getDensity() .. ' ' .. shape:getRestitution() .. ' ' .. shape:getFriction()"),
              "2 0.25 0.75");
    EXPECT_NEAR(number("ball:getMass()"), 2 * M_PI * 100, 1e-2);
    for (const char* bad : {"shape:setDensity(-1)", "shape:setRestitution(0/0)", "shape:setFriction(-0.5)",
                            "shape:setMaterial({density = 1, restitution = -1, friction = 1})"}) {
        SCOPED_TRACE(bad);
        run(bad);
        EXPECT_EQ(eval("shape:getDensity() .. ' ' .. shape:getRestitution() .. ' ' .. shape:getFriction()"),
                  "2 0.25 0.75");
    }
    run("ball = nil; shape = nil");

    // Dropped from 100 points onto an elastic floor: a ball of restitution 1 comes back up near where it
    // started, one of restitution 0 stays down.
    for (const double restitution : {1.0, 0.0}) {
        SCOPED_TRACE(restitution);
        run("bouncer = place('bouncer', cc.PhysicsBody:createCircle(10), 100, 210)\n"
            "bouncer:getPhysicsBody():getShapes()[1]:setRestitution(" +
            std::to_string(restitution) +
            ")\n"
            "local floor = cc.PhysicsBody:createEdgeBox({width = 400, height = 20}, {density = 0, "
            "restitution = 1, friction = 0})\n"
            "floorNode = place('floor', floor, 100, 100)\n"
            "highest = 0; world:setGravity({x = 0, y = -500})\n");
        double highest = 0;
        bool bounced = false;
        for (int frame = 0; frame < 120; ++frame) {
            testhooks::stepFrame();
            const double vy = number("bouncer:getPhysicsBody():getVelocity().y");
            bounced = bounced || vy > 0;
            if (bounced) highest = std::max(highest, number("bouncer:getPositionY()"));
        }
        if (restitution > 0)
            EXPECT_GT(highest, 190.0);
        else
            EXPECT_LT(highest, 125.0);
        run("bouncer:removeFromParent(); floorNode:removeFromParent(); bouncer = nil; floorNode = nil");
        testhooks::drainPool();
    }
}
