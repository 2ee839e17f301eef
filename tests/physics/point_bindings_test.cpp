// The physics methods that take or return point lists, from Lua: bodies and shapes made from points with
// their default materials, the shapes' points, polygon area, moment and centre, recentring, joints, the
// count messages and what empty, short or non-finite point lists give.
#include "PhysicsFixture.h"

#include "physics/PhysicsBody.h"
#include "physics/PhysicsJointAnchored.h"

using namespace cocos2d;

namespace {
// A 20 × 10 rectangle with its lower left corner at the origin, counter-clockwise.
const char* const kRect = "{{x = 0, y = 0}, {x = 20, y = 0}, {x = 20, y = 10}, {x = 0, y = 10}}";
}  // namespace

// The defaults show in the masses. createPolygon alone gives density 0.1, so the mass is 0.1 ×
// area 200 = 20. A bare PhysicsShapePolygon:create has an all-zero material, so its mass is 0. The
// given density 2 makes 2 × 200 = 400, and the offset (5, 5) moves the centroid (10, 5) to (15,
// 10).
TEST_F(PhysicsTest, CreatorsFromPointsUseTheirDefaultMaterials) {
    // The rectangle is stored as the Lua global rect, so every later call in the chunk and in
    // later evals can read it.
    run(std::string("rect = ") + kRect + R"(
        body = cc.PhysicsBody:createPolygon(rect)
        local m = body:getShapes()[1]:getMaterial()
        note(tolua.type(body), m.density, m.restitution, m.friction, body:getMass(), body:isDynamic())
        local shape = cc.PhysicsShapePolygon:create(rect)
        m = shape:getMaterial()
        note(tolua.type(shape), m.density, m.restitution, m.friction, shape:getMass())
        local given = cc.PhysicsBody:createPolygon(rect, {density = 2, restitution = 0, friction = 1},
                                                   {x = 5, y = 5})
        note(given:getMass(), given:getShapes()[1]:getCenter().x, given:getShapes()[1]:getCenter().y)
        local edges = cc.PhysicsBody:createEdgeChain(rect)
        note(tolua.type(edges:getShapes()[1]), edges:isDynamic())
        edges = cc.PhysicsBody:createEdgePolygon(rect, {density = 0, restitution = 1, friction = 1}, 3)
        note(tolua.type(edges:getShapes()[1]), edges:getShapes()[1]:getMaterial().restitution)
        note(tolua.type(cc.PhysicsShapeEdgeChain:create(rect)),
             tolua.type(cc.PhysicsShapeEdgePolygon:create(rect, {}, 2)))
    )");
    // 0.1 is read back from a float.
    EXPECT_EQ(noted(),
              "cc.PhysicsBody 0.10000000149012 0.5 0.5 20 true|"
              "cc.PhysicsShapePolygon 0 0 0 0|"
              "400 15 10|"
              "cc.PhysicsShapeEdgeChain false|"
              "cc.PhysicsShapeEdgePolygon 1|"
              "cc.PhysicsShapeEdgeChain cc.PhysicsShapeEdgePolygon");
    // The globals are cleared so that later tests in the same Lua state do not see them.
    run("rect = nil; body = nil");
}

// The points are joined as "x,y" strings and then sorted as text, so the result does not depend on
// the order in which the shape returns its vertices. This is why "12,-1" comes before "8,-1" in
// the offset box.
TEST_F(PhysicsTest, ShapesGiveTheirPoints) {
    run(std::string("rect = ") + kRect + R"(
        function points(list)
            local out = {}
            for i, p in ipairs(list) do out[i] = p.x .. "," .. p.y end
            table.sort(out)
            return table.concat(out, " ")
        end
    )");
    // Each case holds a Lua expression for the shape and the sorted point string expected from it.
    const struct {
        const char* shape;
        const char* points;
    } cases[] = {
        {"cc.PhysicsShapeBox:create({width = 4, height = 2})", "-2,-1 -2,1 2,-1 2,1"},
        {"cc.PhysicsShapeBox:create({width = 4, height = 2}, {}, {x = 10, y = 0})", "12,-1 12,1 8,-1 8,1"},
        {"cc.PhysicsShapeEdgeBox:create({width = 4, height = 2})", "-2,-1 -2,1 2,-1 2,1"},
        {"cc.PhysicsShapePolygon:create(rect)", "0,0 0,10 20,0 20,10"},
        // The polygon is the convex hull of its points.
        {"cc.PhysicsShapePolygon:create({{x = 0, y = 0}, {x = 4, y = 0}, {x = 2, y = 1}, {x = 4, y = 4}})",
         "0,0 4,0 4,4"},
        {"cc.PhysicsShapeEdgePolygon:create(rect)", "0,0 0,10 20,0 20,10"},
        {"cc.PhysicsShapeEdgeChain:create({{x = 1, y = 2}, {x = 3, y = 4}})", "1,2 3,4"},
    };
    // The box with offset (10, 0) spans x = 8 to 12. The plain box spans −2 to 2 about the origin.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        // The expression is wrapped as points(<shape>:getPoints()), so each case builds a fresh
        // shape.
        EXPECT_EQ(eval(std::string("points(") + c.shape + ":getPoints())"), c.points);
    }
    run("rect = nil; points = nil");
}

// The rectangle's centroid sits at (10, 5), which is also what recenterPoints moves to the origin
// further down.
TEST_F(PhysicsTest, PolygonAreaMomentAndCentreFromLua) {
    run(std::string("rect = ") + kRect);
    // Area 200; the centroid (10, 5); about the origin, m·(w² + h²)/3 for a rectangle with a corner there.
    EXPECT_EQ(eval("cc.PhysicsShapePolygon:calculateArea(rect)"), "200");
    // With mass 3, w = 20 and h = 10, the moment is 3·(400 + 100)/3 = 500. The tolerance allows
    // for float rounding.
    EXPECT_NEAR(std::stod(eval("cc.PhysicsShapePolygon:calculateMoment(3, rect)")), 3.0 * (400 + 100) / 3.0,
                1e-3);
    EXPECT_EQ(
        eval("cc.PhysicsShape:getPolygonCenter(rect).x .. ',' .. cc.PhysicsShape:getPolygonCenter(rect).y"),
        "10,5");
    // Both spellings, getPolygonCenter and getPolyonCenter, are checked to give the same centre.
    EXPECT_EQ(
        eval("cc.PhysicsShape:getPolyonCenter(rect).x .. ',' .. cc.PhysicsShape:getPolyonCenter(rect).y"),
        "10,5");
    // The helper here does not sort, so the check also covers that recenterPoints keeps the input
    // order. (0, 0) minus the centroid (10, 5) gives (−10, −5). With the offset (1, 1), every
    // point moves one further, giving (−9, −4) and so on.
    run(R"(
        local function joined(list)
            local out = {}
            for i, p in ipairs(list) do out[i] = p.x .. "," .. p.y end
            return table.concat(out, " ")
        end
        note(joined(cc.PhysicsShape:recenterPoints(rect)))
        note(joined(cc.PhysicsShape:recenterPoints(rect, {x = 1, y = 1})))
        note(#rect, rect[2].x)
    )");
    // The last group, "4 20", shows that rect still has 4 points and that rect[2].x is still 20
    // after both calls.
    EXPECT_EQ(noted(), "-10,-5 10,-5 10,5 -10,5|-9,-4 11,-4 11,6 -9,6|4 20") << "the argument is not changed";
    run("rect = nil");
}

// Too few points and values chipmunk would abort on give nothing from the engine: nil, 0 or (0, 0).
TEST_F(PhysicsTest, ShortOrNonFinitePointListsGiveNothingInsteadOfAborting) {
    // Two points are too few for a polygon.
    const char* const kTwo = "{{x = 0, y = 0}, {x = 1, y = 1}}";
    // Three collinear points enclose no area.
    const char* const kLine = "{{x = 0, y = 0}, {x = 1, y = 1}, {x = 2, y = 2}}";
    // 0/0 in Lua gives NaN.
    const char* const kNaN = "{{x = 0, y = 0}, {x = 0/0, y = 1}, {x = 2, y = 0}}";
    // 1/0 in Lua gives infinity.
    const char* const kInf = "{{x = 0, y = 0}, {x = 1/0, y = 1}, {x = 2, y = 0}}";
    // Holding the rectangle as a std::string lets the cases join it with "+" to string literals on
    // either side.
    const std::string rect = kRect;
    // The cases cover points, materials, offsets, edge widths and sizes. Each case pairs an
    // expression with the text eval prints for its value: nil for creators, 0 for area, moment and
    // centre components.
    const struct {
        std::string expression;
        const char* result;
    } cases[] = {
        {std::string("cc.PhysicsBody:createPolygon(") + kTwo + ")", "nil"},
        {std::string("cc.PhysicsBody:createPolygon(") + kLine + ")", "nil"},
        {std::string("cc.PhysicsBody:createPolygon(") + kNaN + ")", "nil"},
        {std::string("cc.PhysicsBody:createPolygon(") + kInf + ")", "nil"},
        {"cc.PhysicsBody:createPolygon(" + rect + ", {density = 0/0, restitution = 0, friction = 0})", "nil"},
        {"cc.PhysicsBody:createPolygon(" + rect + ", {density = 1, restitution = -1, friction = 0})", "nil"},
        {"cc.PhysicsBody:createPolygon(" + rect + ", {density = 1, restitution = 0, friction = -1})", "nil"},
        {"cc.PhysicsBody:createPolygon(" + rect + ", {}, {x = 1/0, y = 0})", "nil"},
        {std::string("cc.PhysicsBody:createEdgeChain({{x = 0, y = 0}})"), "nil"},
        {std::string("cc.PhysicsBody:createEdgePolygon(") + kTwo + ")", "nil"},
        {"cc.PhysicsBody:createEdgeChain(" + rect + ", {}, 0/0)", "nil"},
        {"cc.PhysicsBody:createEdgeChain(" + rect + ", {}, -1)", "nil"},
        {std::string("cc.PhysicsShapePolygon:create(") + kTwo + ")", "nil"},
        {std::string("cc.PhysicsShapeEdgePolygon:create(") + kNaN + ")", "nil"},
        {std::string("cc.PhysicsShapeEdgeChain:create(") + kInf + ")", "nil"},
        {std::string("cc.PhysicsShapePolygon:calculateArea(") + kTwo + ")", "0"},
        {std::string("cc.PhysicsShapePolygon:calculateArea(") + kNaN + ")", "0"},
        {std::string("cc.PhysicsShapePolygon:calculateMoment(1, ") + kLine + ")", "0"},
        {"cc.PhysicsShapePolygon:calculateMoment(0/0, " + rect + ")", "0"},
        {std::string("cc.PhysicsShape:getPolygonCenter(") + kLine + ").x", "0"},
        {std::string("cc.PhysicsShape:getPolygonCenter(") + kInf + ").y", "0"},
        {"cc.PhysicsBody:createCircle(0/0)", "nil"},
        {"cc.PhysicsBody:createBox({width = 1/0, height = 1})", "nil"},
        {"cc.PhysicsShapeBox:create({width = 0, height = 1})", "nil"},
    };
    // Every case runs in the same Lua state. None is expected to raise, so a case that aborted or
    // threw would stop the loop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(eval(c.expression), c.result);
    }
}

// Each case is expected to log a header naming the manual binding's file, line and function,
// followed by "Invalid Native Object". The result kind tells empty lists, which still return a
// value, from unreadable ones, which return nothing.
TEST_F(PhysicsTest, EmptyOrUnreadablePointListsAreLoggedWithTheFunctionAndLine) {
    // Its length is 2^29 with 30 entries: the keys 2^29, 2^28, ... 2, 1, put in that order so that they all
    // stay in the table's hash part, where the length is found by doubling.
    run(R"(
        local p = {x = 0, y = 0}
        sparse = {}
        local k = 2 ^ 29
        while k >= 1 do sparse[k] = p; k = k / 2 end
        assert(#sparse == 2 ^ 29)
    )");
    // A case gives the call, the type of its result, and the function and line the header must
    // name.
    const struct {
        const char* call;
        const char* result;  // "none" for no result at all
        const char* function;
        int line;
    } cases[] = {
        {"cc.PhysicsBody:createPolygon({})", "nil", "lua_cocos2dx_physics_PhysicsBody_createPolygon", 337},
        {"cc.PhysicsBody:createPolygon({}, {})", "nil", "lua_cocos2dx_physics_PhysicsBody_createPolygon",
         368},
        {"cc.PhysicsBody:createPolygon({}, {}, {x = 0, y = 0})", "nil",
         "lua_cocos2dx_physics_PhysicsBody_createPolygon", 402},
        {"cc.PhysicsBody:createEdgePolygon({})", "nil", "lua_cocos2dx_physics_PhysicsBody_createEdgePolygon",
         458},
        {"cc.PhysicsBody:createEdgeChain({}, {}, 2)", "nil",
         "lua_cocos2dx_physics_PhysicsBody_createEdgeChain", 642},
        {"cc.PhysicsShape:recenterPoints({})", "table", "lua_cocos2dx_physics_PhysicsShape_recenterPoints",
         698},
        {"cc.PhysicsShape:recenterPoints({}, {x = 1, y = 1})", "table",
         "lua_cocos2dx_physics_PhysicsShape_recenterPoints", 719},
        {"cc.PhysicsShape:getPolygonCenter({})", "table",
         "lua_cocos2dx_physics_PhysicsShape_getPolygonCenter", 763},
        {"cc.PhysicsShapePolygon:create({}, {})", "nil", "lua_cocos2dx_physics_PhysicsShapePolygon_create",
         913},
        {"cc.PhysicsShapePolygon:calculateArea({})", "number",
         "lua_cocos2dx_physics_PhysicsShapePolygon_calculateArea", 979},
        {"cc.PhysicsShapePolygon:calculateMoment(1, {})", "number",
         "lua_cocos2dx_physics_PhysicsShapePolygon_calculateMoment", 1023},
        {"cc.PhysicsShapeEdgePolygon:create({}, {}, 1)", "nil",
         "lua_cocos2dx_physics_PhysicsShapeEdgePolygon_create", 1367},
        {"cc.PhysicsShapeEdgeChain:create({})", "nil", "lua_cocos2dx_physics_PhysicsShapeEdgeChain_create",
         1412},
        // Unreadable lists: the same two lines, and no result.
        {"cc.PhysicsBody:createPolygon({1, 2, 3})", "none", "lua_cocos2dx_physics_PhysicsBody_createPolygon",
         337},
        {"cc.PhysicsShapePolygon:calculateArea('points')", "none",
         "lua_cocos2dx_physics_PhysicsShapePolygon_calculateArea", 979},
        {"cc.PhysicsShapeEdgeChain:create({{x = 0, y = 0}, false}, {})", "none",
         "lua_cocos2dx_physics_PhysicsShapeEdgeChain_create", 1432},
        // Holes up to a huge length: refused before an array of that length is made.
        {"cc.PhysicsShapePolygon:calculateArea(sparse)", "none",
         "lua_cocos2dx_physics_PhysicsShapePolygon_calculateArea", 979},
    };
    // The notes below apply to each case in turn.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        // The log is cleared per case, so lines[0] and lines[1] belong to this call.
        logs.clear();
        // select('#', ...) counts the values returned, which tells "no result" apart from a
        // returned nil.
        const std::string results = eval(std::string("select('#', ") + c.call + ")");
        if (std::string(c.result) == "none") {
            EXPECT_EQ(results, "0");
        } else {
            // The call runs a second time to get its type. That run logs again, which is why only
            // the first two lines are checked, with at least two required.
            EXPECT_EQ(results, "1");
            EXPECT_EQ(eval(std::string("type(") + c.call + ")"), c.result);
        }
        const std::vector<std::string> lines = logs.lines();
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[0],
                  std::string("lua: ERROR: File ..\\manual\\cocos2d\\lua_cocos2dx_physics_manual: Line: ") +
                      std::to_string(c.line) + ", Function: " + c.function);
        EXPECT_EQ(lines[1], "Invalid Native Object");
    }
    run("sparse = nil");
}

// The messages are compared exactly. Their counts, their trailing "\n " or " \n" and their quoting
// differ from binding to binding, and each is kept as that binding produces it.
TEST_F(PhysicsTest, WrongArgumentCountsRaiseTheirMessages) {
    run(R"(
        shape = cc.PhysicsShapeBox:create({width = 2, height = 2})
        body = cc.PhysicsBody:create()
        listener = cc.EventListenerPhysicsContact:create()
    )");
    // Each case pairs a call with the full error text errorOf returns for it.
    const struct {
        const char* call;
        const char* message;
    } cases[] = {
        {"cc.PhysicsBody:createPolygon()",
         "createPolygon has wrong number of arguments: 0, was expecting 2\n "},
        {"cc.PhysicsBody:createEdgeChain({}, {}, 1, 2)",
         "createEdgeChain has wrong number of arguments: 4, was expecting 2\n "},
        {"cc.PhysicsBody:createEdgePolygon()",
         "createEdgePolygon has wrong number of arguments: 0, was expecting 2\n "},
        {"body:getJoints(1)", "getJoints has wrong number of arguments: 1, was expecting 0 \n"},
        {"shape:getPoints(1)", "getPoints has wrong number of arguments: 1, was expecting 1 \n"},
        {"cc.PhysicsShapePolygon:create()", "create has wrong number of arguments: 0, was expecting 2\n "},
        {"cc.PhysicsShapePolygon:calculateArea({}, 1)",
         "calculateArea has wrong number of arguments: 2, was expecting 2\n "},
        {"cc.PhysicsShapePolygon:calculateMoment({})",
         "calculateMoment has wrong number of arguments: 1, was expecting 3\n "},
        {"cc.PhysicsShape:getPolygonCenter()",
         "getPolygonCenter has wrong number of arguments: 0, was expecting 2\n "},
        {"cc.PhysicsShape:recenterPoints({}, {}, {})",
         "recenterPoints has wrong number of arguments: 3, was expecting 2\n "},
        {"world:getScene(1)", "getScene has wrong number of arguments: 1, was expecting 0 \n"},
        {"world:queryPoint(print)", "queryPoint has wrong number of arguments: 1, was expecting 3 \n"},
        {"world:queryRect(print)", "queryRect has wrong number of arguments: 1, was expecting 3 \n"},
        {"world:rayCast(print, {x = 0, y = 0})",
         "rayCast has wrong number of arguments: 2, was expecting 4 \n"},
        {"listener:registerScriptHandler(print)",
         "'registerScriptHandler' has wrong number of arguments: 1, was expecting 2\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        EXPECT_EQ(errorOf(c.call), c.message);
    }
    // The globals are released so their native objects do not carry over into the next test.
    run("shape = nil; body = nil; listener = nil");
}

// The joint is made in C++ between two bodies created in Lua. It is never added to a world, so the
// check shows that getJoints lists joints from construction to destroy.
TEST_F(PhysicsTest, ABodyListsItsJoints) {
    run(R"(
        a = cc.PhysicsBody:create()
        b = cc.PhysicsBody:create()
        note(#a:getJoints())
    )");
    // The bodies are read back from the Lua globals to get their native pointers.
    PhysicsBody* a = nullptr;
    PhysicsBody* b = nullptr;
    lua_getglobal(L, "a");
    luaToObject(L, -1, "cc.PhysicsBody", &a);
    lua_getglobal(L, "b");
    luaToObject(L, -1, "cc.PhysicsBody", &b);
    // The two values pushed by lua_getglobal are popped, which leaves the stack as it was.
    lua_pop(L, 2);
    ASSERT_TRUE(a && b);
    // Construction alone registers the joint on both bodies: b also reports 1 in the next step.
    PhysicsJoint* joint = PhysicsJointDistance::construct(a, b, Vec2::ZERO, Vec2::ZERO);
    ASSERT_NE(joint, nullptr);
    run("local joints = a:getJoints(); note(#joints, tolua.type(joints[1]), #b:getJoints())");
    // Destroying the joint removes it from both bodies, so a then reports 0.
    PhysicsJoint::destroy(joint);
    run("note(#a:getJoints())");
    EXPECT_EQ(noted(), "0|1 cc.PhysicsJointDistance 1|0");
    // Clearing the globals lets the bodies be released.
    run("a = nil; b = nil");
}
