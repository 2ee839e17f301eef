// cc.AABB, cc.OBB and cc.Ray from scripts: construction, vector properties, their functions, the count
// texts, and point arrays that carry their length.
#include "ThreeDFixture.h"

#include "3d/AABB.h"
#include "3d/Vec3Array.h"
#include "LuaTypeNames.h"

#include <tolua++.h>

using namespace cocos2d;

namespace {

// Scripts get raw pointers to point arrays that this fixture owns. The arrays outlive TearDown
// because they are destroyed with the fixture, after the script globals are cleared and collected.
class ValueClassesTest : public threed::BindTest {
protected:
    // A "cc.Vec3" point array of n points (1, 2, 3), (2, 3, 4), ... that the test owns.
    manual::Vec3Array* pointArray(const char* global, size_t n) {
        // Only a pointer goes to the script; the unique_ptr in `arrays` keeps ownership.
        arrays.emplace_back(new manual::Vec3Array());
        manual::Vec3Array* array = arrays.back().get();
        // Point i is (1 + i, 2 + i, 3 + i), so index 6 is (7, 8, 9), which the length test checks
        // for.
        for (size_t i = 0; i < n; ++i)
            array->points.emplace_back(1.0f + i, 2.0f + i, 3.0f + i);
        tolua_pushusertype(L, array, manual::kVec3ArrayType);
        lua_setglobal(L, global);
        return array;
    }

    void TearDown() override {
        // Every global the tests set is cleared, then a full collection runs, so their values go
        // while the Lua state and the arrays still exist.
        run("a, b, o, r, pts, short, corners, got = nil");
        lua_gc(L, LUA_GCCOLLECT, 0);
        threed::BindTest::TearDown();
    }

    std::vector<std::unique_ptr<manual::Vec3Array>> arrays;
};

// The script box starts as (0,0,0)-(2,2,2); after the writes below, _min is (-1,0,0) and _max is
// still (2,2,2), because `got` is a separate table and the string assignment changes nothing.
TEST_F(ValueClassesTest, BoxesAreMadeReadAndWrittenThroughTheirProperties) {
    run(R"(
        a = cc.AABB:new({x = 0, y = 0, z = 0}, {x = 2, y = 2, z = 2})
        got = a._max
        got.x = 100            -- a read gives a new table
        a._min = {x = -1, y = 0, z = 0}
        a._min = "ignored"     -- not a vector: nothing changes
    )");
    EXPECT_EQ(eval("a._max.x"), "2");
    EXPECT_EQ(eval("a._min.x"), "-1");
    EXPECT_EQ(eval("a:containPoint({x = -0.5, y = 1, z = 1})"), "true");
    EXPECT_EQ(eval("a:containPoint({x = 3, y = 1, z = 1})"), "false");
    // Center x of (-1..2) is (-1 + 2) / 2 = 0.5.
    EXPECT_EQ(eval("a:getCenter().x"), "0.5");
    // reset returns the same box and leaves it empty.
    EXPECT_EQ(eval("a:reset() == a and a:isEmpty()"), "true");
    run("a:set({x = 0, y = 0, z = 0}, {x = 1, y = 1, z = 1})");
    // An identity matrix with Lua index 13 (zero-based 12, x translation in column-major order)
    // set to 5 moves the (0..1) box to (5..6) on x.
    run("local m = {} for i = 1, 16 do m[i] = 0 end m[1], m[6], m[11], m[16] = 1, 1, 1, 1 m[13] = 5 "
        "a:transform(m)");
    EXPECT_EQ(eval("a._min.x .. ',' .. a._max.x"), "5,6");
    EXPECT_EQ(eval("cc.AABB:new():isEmpty()"), "true");
    // The type registries map a C++ type name, and a short class name, to the script class names.
    EXPECT_EQ(luaTypeNames[typeid(AABB).name()], "cc.AABB");
    EXPECT_EQ(luaTypeCasts["OBB"], "cc.OBB");
    EXPECT_EQ(luaTypeCasts["Ray"], "cc.Ray");
}

TEST_F(ValueClassesTest, CountAndConversionFailuresRaiseTheCountTexts) {
    struct Case {
        const char* code;
        const char* error;
    } cases[] = {
        {"cc.AABB:new({x = 1})", "cc.AABB:AABB has wrong number of arguments: 1, was expecting 0 \n"},
        {"cc.AABB:new({}, 'max')", "cc.AABB:AABB has wrong number of arguments: 2, was expecting 0 \n"},
        {"cc.OBB:new(1, 2, 3)", "cc.OBB:OBB has wrong number of arguments: 3, was expecting 2 \n"},
        {"cc.OBB:new({})", "cc.OBB:OBB has wrong number of arguments: 1, was expecting 2 \n"},
        {"cc.Ray:new({}, 5)", "cc.Ray:Ray has wrong number of arguments: 2, was expecting 0 \n"},
        {"cc.AABB:new():set({})", "cc.AABB:set has wrong number of arguments: 1, was expecting 2 \n"},
        {"cc.OBB:new():set({}, {})", "cc.OBB:set has wrong number of arguments: 2, was expecting 5 \n"},
        {"cc.Ray:new():intersects()",
         "cc.Ray:intersects has wrong number of arguments: 0, was expecting 1 \n"},
        {"cc.OBB:new():getCorners({})", "Table's len equal 0"},
        {"cc.AABB.getCenter(cc.OBB:new())", "invalid 'self' in function 'cc.AABB:getCenter'"},
        // The property accessors are reachable from the class table, where any value can be handed to them.
        {"cc.AABB['.get']._min(cc.Ray:new())", "invalid 'self' in accessing a vector property"},
        {"cc.OBB['.set']._extents(cc.Node:create(), {x = 1, y = 1, z = 1})",
         "invalid 'self' in accessing a vector property"},
    };
    // Each error text is compared whole, including the trailing space and newline of the count
    // messages.
    for (const auto& c : cases)
        EXPECT_EQ(errorOf(c.code), c.error) << c.code;
    // Conversions that fail in the other functions give no result and no error.
    EXPECT_EQ(resultCount("return cc.AABB:new():containPoint('here')"), 0);
    // An AABB where an OBB is expected also counts as a failed conversion.
    EXPECT_EQ(resultCount("return cc.OBB:new():intersects(cc.AABB:new())"), 0);
}

TEST_F(ValueClassesTest, ObbCornersFillTheFirstEightEntriesAndKeepTheRest) {
    run("o = cc.OBB:new(cc.AABB:new({x = -1, y = -1, z = -1}, {x = 1, y = 1, z = 1}))");
    // A table shorter than eight entries comes back with its own length.
    EXPECT_EQ(eval("#o:getCorners({1, 2})"), "2");
    run(R"(
        local t = {}
        for i = 1, 10 do t[i] = {x = i, y = i, z = 0} end
        corners = o:getCorners(t)
    )");
    EXPECT_EQ(eval("#corners"), "10");
    // For the (-1..1) box, corner 1 is (-1,1,1) and corner 7 is (-1,-1,-1).
    EXPECT_EQ(eval("corners[1].x .. ',' .. corners[1].y .. ',' .. corners[1].z"), "-1,1,1");
    EXPECT_EQ(eval("corners[7].x .. ',' .. corners[7].y .. ',' .. corners[7].z"), "-1,-1,-1");
    EXPECT_EQ(eval("corners[9].y .. ',' .. corners[10].y"),
              "9,10");  // entries after the eighth come back as given
}

TEST_F(ValueClassesTest, RaysReportWhetherAndWhereTheyMeetABox) {
    run(R"(
        o = cc.OBB:new(cc.AABB:new({x = -1, y = -1, z = -1}, {x = 1, y = 1, z = 1}))
        r = cc.Ray:new({x = -5, y = 0, z = 0}, {x = 1, y = 0, z = 0})
    )");
    run("function hit() local h, d = r:intersects(o) return tostring(h) .. ',' .. d end");
    // From x = -5 along +x, the ray meets the face at x = -1, at distance 4.
    EXPECT_EQ(eval("hit()"), "true,4");
    run("r:set({x = -5, y = 3, z = 0}, {x = 1, y = 0, z = 0})");
    // At y = 3 the ray passes above the box, which ends at y = 1, so there is no hit and the
    // distance is 0.
    EXPECT_EQ(eval("hit()"), "false,0");
    // Lua index 14 (zero-based 13) is the y translation, so -3 moves the origin from y = 3 back to
    // 0.
    run("local m = {} for i = 1, 16 do m[i] = 0 end m[1], m[6], m[11], m[16] = 1, 1, 1, 1 m[14] = -3 "
        "r:transform(m)");
    EXPECT_EQ(eval("r._origin.y"), "0");
    EXPECT_EQ(eval("hit()"), "true,4");
    // TearDown does not clear `hit`, so it is dropped here.
    run("hit = nil");
}

TEST_F(ValueClassesTest, PointArraysAreNeverUsedPastTheirLength) {
    manual::Vec3Array* eight = pointArray("pts", 8);
    manual::Vec3Array* seven = pointArray("short", 7);
    run(R"(
        a = cc.AABB:new({x = -1, y = -2, z = -3}, {x = 1, y = 2, z = 3})
        a:getCorners(pts)
        a:getCorners(short)          -- no room for eight corners: nothing is written
    )");
    // The eight-point array receives all corners; index 6 holds the minimum corner.
    EXPECT_EQ(eight->points[6], Vec3(-1, -2, -3));
    // The seven-point array keeps its original point 6, (7, 8, 9).
    EXPECT_EQ(seven->points[6], Vec3(7, 8, 9));

    // The box stays empty, so no point was read.
    run("b = cc.AABB:new() b:updateMinMax(short, 8)");  // one more point than the array holds
    EXPECT_EQ(eval("b:isEmpty()"), "true");
    run("b:updateMinMax(short, 2)");
    // The first two points are (1,2,3) and (2,3,4), so min.x is 1 and max.z is 4.
    EXPECT_EQ(eval("b._min.x .. ',' .. b._max.z"), "1,4");

    // A count past the array's length, or a negative count, gives no OBB at all.
    EXPECT_EQ(resultCount("return cc.OBB:new(short, 8)"), 0);
    EXPECT_EQ(resultCount("return cc.OBB:new(short, -1)"), 0);
    run("o = cc.OBB:new(pts, 8)");
    EXPECT_EQ(eval("o:containPoint({x = 0, y = 0, z = 0})"), "true");
    // A count that is not a number reports the count message, even though two arguments were
    // given.
    EXPECT_EQ(errorOf("cc.OBB:new(pts, 'all')"),
              "cc.OBB:OBB has wrong number of arguments: 2, was expecting 2 \n");
}

}  // namespace
