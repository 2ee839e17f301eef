// The world's queries from Lua on a known layout: the shapes and points they report, the world they pass,
// the answer that ends them, and the function reference they release whatever happens.
#include "PhysicsFixture.h"

using namespace cocos2d;

// The fixture adds three static bodies on a line, plus the helpers the query tests use to name
// shapes and print numbers.
class QueryTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // Three static shapes on the line y = 100: boxes around x = 100 and x = 200, a circle around 300.
        run(R"(
            local function still(body) body:setDynamic(false) return body end
            place("box1", still(cc.PhysicsBody:createBox({width = 40, height = 40})), 100, 100)
            place("box2", still(cc.PhysicsBody:createBox({width = 40, height = 40})), 200, 100)
            place("ball", still(cc.PhysicsBody:createCircle(20)), 300, 100)
            function nameOf(shape) return shape:getBody():getNode():getName() end
            -- Short and sign-safe: floats read back as doubles, and -0 shows as 0.
            function r(v) return string.format("%g", v + 0) end
        )");
    }
    // The helpers are cleared before the base teardown, so the next test's Lua state does not keep
    // them.
    void TearDown() override {
        run("nameOf = nil; r = nil");
        PhysicsTest::TearDown();
    }
};

// The boxes span ±20 around their centres, so (219, 119) lies just inside box2's corner. (300,
// 119) lies inside the circle of radius 20. (150, 100) falls in the gap between box1 and box2. The
// NaN point finds nothing.
TEST_F(QueryTest, PointQueriesReportTheShapesUnderThePoint) {
    const struct {
        const char* point;
        const char* found;
    } cases[] = {
        {"{x = 100, y = 100}", "cc.PhysicsWorld cc.PhysicsShape box1"},
        {"{x = 219, y = 119}", "cc.PhysicsWorld cc.PhysicsShape box2"},
        {"{x = 300, y = 119}", "cc.PhysicsWorld cc.PhysicsShape ball"},
        {"{x = 150, y = 100}", ""},
        {"{x = 0/0, y = 100}", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.point);
        // The notes are reset so that each case's string holds only its own report.
        run("log = {}");
        // The query's return value is compared with world and stored in the global same.
        run(std::string("same = world:queryPoint(function(w, shape) note(tolua.type(w), tolua.type(shape), "
                        "nameOf(shape)) return true end, ") +
            c.point + ") == world");
        EXPECT_EQ(noted(), c.found);
        EXPECT_EQ(eval("same"), "true") << "the query returns the world";
    }
    run("same = nil");
}

// The ray runs from x = 0 to x = 400. It enters box1's left face at 80 (80/400 = 0.2), box2 at 180
// (0.45) and the ball at 280 (0.7). Each normal is (−1, 0), facing back along the ray.
TEST_F(QueryTest, RayCastsReportEachShapeNearestFirstWithWhereTheRayEntersIt) {
    run(R"(
        world:rayCast(function(w, info)
            note(nameOf(info.shape), r(info.contact.x), r(info.contact.y), r(info.normal.x), r(info.normal.y),
                 r(info.fraction), r(info.start.x), r(info.ended.x))
            return true
        end, {x = 0, y = 100}, {x = 400, y = 100})
    )");
    EXPECT_EQ(noted(), "box1 80 100 -1 0 0.2 0 400|box2 180 100 -1 0 0.45 0 400|ball 280 100 -1 0 0.7 0 400");

    // An answer that is not true ends the cast.
    for (const char* answer : {"", "return false", "return 0", "return nil"}) {
        // The ray is reversed, so the ball is met first, and the non-true answer stops the cast
        // there. An empty answer returns nothing, which counts as not true.
        SCOPED_TRACE(answer);
        run("log = {}");
        run(std::string("world:rayCast(function(w, info) note(nameOf(info.shape)) ") + answer +
            " end, {x = 400, y = 100}, {x = 0, y = 100})");
        EXPECT_EQ(noted(), "ball");
    }
}

// The rectangle spans x 110–190 and y 90–110. It overlaps box1 (80–120) and box2 (180–220) but not
// the ball (280–320). The names are sorted because the report order is not fixed.
TEST_F(QueryTest, RectangleQueriesReportTheShapesTheRectangleMeets) {
    run(R"(
        found = {}
        world:queryRect(function(w, shape) found[#found + 1] = nameOf(shape) return true end,
                        {x = 110, y = 90, width = 80, height = 20})
        table.sort(found)
    )");
    EXPECT_EQ(eval("table.concat(found, ' ')"), "box1 box2");
    run("found = nil");
}

// After each call the count of referenced functions must be back where it started. This includes a
// handler that raises and arguments that fail to convert after the reference was taken.
TEST_F(QueryTest, QueriesReleaseTheirFunctionWhateverHappens) {
    const int before = referencedFunctions();
    const char* calls[] = {
        "world:queryPoint(function() return true end, {x = 100, y = 100})",
        "world:queryPoint(function() return false end, {x = 100, y = 100})",
        "world:queryPoint(function() error('handler failed') end, {x = 100, y = 100})",
        "world:queryRect(function() return true end, {x = 0, y = 0, width = 400, height = 400})",
        "world:rayCast(function() return true end, {x = 0, y = 100}, {x = 400, y = 100})",
        // Arguments that do not convert: no result, and the reference taken first is given back.
        "assert(select('#', world:queryPoint(function() end, 'here')) == 0)",
        "assert(select('#', world:queryRect(function() end, 12)) == 0)",
        "assert(select('#', world:rayCast(function() end, {x = 0, y = 0}, false)) == 0)",
    };
    for (const char* call : calls) {
        SCOPED_TRACE(call);
        run(call);
        EXPECT_EQ(referencedFunctions(), before);
    }
}

// One of the three bodies is removed during the query, so only 2 remain listed. A second query at
// the same point then finds nothing, which shows its shape has left the space.
TEST_F(QueryTest, ShapesRemovedDuringAQueryLeaveTheSpaceWhenItEnds) {
    run(R"(
        world:queryPoint(function(w, shape)
            shape:getBody():getNode():removeFromParent()
            note("during", #world:getAllBodies())
            return true
        end, {x = 100, y = 100})
    )");
    EXPECT_EQ(noted(), "during 2");
    run("log = {}; world:queryPoint(function(w, shape) note(nameOf(shape)) return true end, {x = 100, y = "
        "100})");
    EXPECT_EQ(noted(), "");
}

TEST_F(PhysicsTest, TheWorldKnowsItsSceneAndItsConstants) {
    EXPECT_EQ(eval("world:getScene() == scene"), "true");
    EXPECT_EQ(eval("tolua.type(world)"), "cc.PhysicsWorld");
    // The flags are 0, 1, 2 and 4, and ALL is 7, their union.
    EXPECT_EQ(eval("cc.PhysicsWorld.DEBUGDRAW_NONE .. cc.PhysicsWorld.DEBUGDRAW_SHAPE .. "
                   "cc.PhysicsWorld.DEBUGDRAW_JOINT .. cc.PhysicsWorld.DEBUGDRAW_CONTACT .. "
                   "cc.PhysicsWorld.DEBUGDRAW_ALL"),
              "01247");
    // PHYSICS_INFINITY must equal the largest float, read as a double.
    EXPECT_EQ(eval("PHYSICS_INFINITY == 3.4028234663852886e38"), "true");
    // A scene made without physics has no world.
    EXPECT_EQ(eval("cc.Scene:create():getPhysicsWorld()"), "nil");
}

TEST_F(PhysicsTest, AWorldKeptPastItsSceneReachesNothing) {
    run("local other = cc.Scene:createWithPhysics(); oldWorld = other:getPhysicsWorld()");
    EXPECT_EQ(eval("tolua.type(oldWorld)"), "cc.PhysicsWorld");
    // Draining the pool frees the other scene. Calls on the world still held in Lua must then
    // raise "invalid 'self'" instead of reaching freed memory.
    testhooks::drainPool();
    EXPECT_NE(errorOf("oldWorld:getGravity()").find("invalid 'self'"), std::string::npos);
    EXPECT_NE(errorOf("oldWorld:queryPoint(function() end, {x = 0, y = 0})").find("invalid 'self'"),
              std::string::npos);
    run("oldWorld = nil");
}
