// Curve actions made from scripts move a node along the curve: the points half-way (or a quarter of the way)
// and at the end.
#include "CoreBindFixture.h"

#include "2d/Node.h"

#include <string>
#include <vector>

using namespace cocos2d;

namespace {

struct CurveCase {
    const char* create;  // Lua expression making the action (duration 1)
    const char* type;
    float atX, atY;  // after 2 frames of 0.25 s (t = 0.25) or 3 (t = 0.5), see `framesToMid`
    int framesToMid;
    float endX, endY;
};

// The first frame only starts the action; each later one advances it by 0.25 s.
const std::vector<CurveCase> kCases = {
    // Offsets from the start (10, 20): 0.375 (0,100) + 0.375 (100,100) + 0.125 (100,0) at t = 0.5.
    {"cc.BezierBy:create(1, {{x=0,y=100},{x=100,y=100},{x=100,y=0}})", "cc.BezierBy", 60, 95, 3, 110, 20},
    // Positions: 0.125 start + 0.375 c1 + 0.375 c2 + 0.125 end.
    {"cc.BezierTo:create(1, {{x=0,y=100},{x=100,y=100},{x=100,y=0}})", "cc.BezierTo", 51.25f, 77.5f, 3, 100,
     0},
    // Three points: the middle one is reached at t = 0.5.
    {"cc.CatmullRomTo:create(1, {{x=0,y=0},{x=100,y=0},{x=100,y=100}})", "cc.CatmullRomTo", 100, 0, 3, 100,
     100},
    // Half-way through the first segment the curve bulges away from the next point.
    {"cc.CatmullRomTo:create(1, {{x=0,y=0},{x=100,y=0},{x=100,y=100}})", "cc.CatmullRomTo", 50, -3.125f, 2,
     100, 100},
    {"cc.CatmullRomBy:create(1, {{x=0,y=0},{x=100,y=0},{x=100,y=100}})", "cc.CatmullRomBy", 60, 16.875f, 2,
     110, 120},
    // Tension 1: straight lines between the points.
    {"cc.CardinalSplineBy:create(1, {{x=0,y=0},{x=100,y=0},{x=100,y=100}}, 1)", "cc.CardinalSplineBy", 60, 20,
     2, 110, 120},
};

}  // namespace

TEST_F(CoreBindTest, CurveActionsMoveTheNodeAlongTheCurve) {
    for (const CurveCase& c : kCases) {
        run(std::string("action = ") + c.create + R"(
            node = cc.Node:create()
            node:setPosition(10, 20)
            scene:addChild(node)
            node:runAction(action)
        )");
        EXPECT_EQ(eval("tolua.type(action)"), c.type) << c.create;
        testhooks::runFrames(c.framesToMid, 0.25f);
        EXPECT_NEAR(std::stof(eval("node:getPositionX()")), c.atX, 1e-3) << c.create;
        EXPECT_NEAR(std::stof(eval("node:getPositionY()")), c.atY, 1e-3) << c.create;
        testhooks::runFrames(6, 0.25f);
        EXPECT_NEAR(std::stof(eval("node:getPositionX()")), c.endX, 1e-3) << c.create;
        EXPECT_NEAR(std::stof(eval("node:getPositionY()")), c.endY, 1e-3) << c.create;
        run("node:removeFromParent(); node = nil; action = nil");
    }
}

TEST_F(CoreBindTest, CurveActionsRefuseTooFewPoints) {
    EXPECT_EQ(eval("select('#', cc.BezierTo:create(1, {{x=1,y=1},{x=2,y=2}}))"), "0");
    EXPECT_EQ(errorOf("cc.CatmullRomTo:create(1, {})"),
              "cc.CatmullRomTo:create has wrong number of arguments: 2, was expecting 2\n");
    EXPECT_EQ(errorOf("cc.BezierTo:create(1)"),
              "cc.BezierTo:create has wrong number of arguments: 1, was expecting 2\n");
    // One point is a spline that stays where it is.
    EXPECT_EQ(eval("tolua.type(cc.CatmullRomBy:create(1, {{x=5,y=5}}))"), "cc.CatmullRomBy");
}
