// The Lua table cc.DrawPrimitives: the engine's immediate drawing functions, called with a dot.
#include "GLModule.h"
#include "ManualSupport.h"

#include "LuaBasicConversions.h"
#include "LuaContainerConversions.h"
#include "LuaNumbers.h"

#include "math/PointArray.h"
#include "renderer/DrawPrimitives.h"

#include <tolua++.h>

#include <string>
#include <vector>

namespace manual {
namespace {

namespace DP = cocos2d::DrawPrimitives;
using cocos2d::Vec2;

// Argument kinds: p point table, P point list table, n number, N optional number, b boolean, c colour table.
bool testArgs(lua_State* L, const char* codes, tolua_Error* err) {
    // lo follows the code letters: letter k tests argument k. So "pp" tests arguments 1 and 2 and
    // then requires nothing at 3.
    int lo = 1;
    for (const char* c = codes; *c; ++c, ++lo) {
        bool ok = false;
        // An unknown letter leaves ok false, so a codes string containing one fails on every call.
        switch (*c) {
            case 'p':
            // Point, point-list and colour arguments are only tested as tables here; their
            // contents are converted later.
            case 'P':
            case 'c':
                ok = tolua_istable(L, lo, 0, err) != 0;
                break;
            case 'n':
                ok = tolua_isnumber(L, lo, 0, err) != 0;
                break;
            case 'N':
                // 'N' passes a def of 1, so that argument may be left off, while 'n' requires it.
                ok = tolua_isnumber(L, lo, 1, err) != 0;
                break;
            case 'b':
                ok = tolua_isboolean(L, lo, 0, err) != 0;
                break;
            default:
                break;
        }
        if (!ok) return false;
    }
    // Rejects extra arguments. drawCircle's "pnnnbNN" accepts 5, 6 or 7 arguments, but not 8.
    return tolua_isnoobj(L, lo, err) != 0;
}

void check(lua_State* L, const char* function, const char* codes) {
    tolua_Error err;
    if (testArgs(L, codes, &err)) return;
    // The "#f" prefix is tolua++'s marker for a message that tolua_error completes from err, with
    // the failed argument and the expected type.
    const std::string message = std::string("#ferror in function '") + function + "'.";
    tolua_error(L, message.c_str(), &err);
}

Vec2 point(lua_State* L, int lo) {
    Vec2 p;
    luaToVec2(L, lo, &p);
    return p;
}

cocos2d::Color4F colour(lua_State* L, int lo) {
    cocos2d::Color4F c;
    luaToColor4F(L, lo, &c);
    return c;
}

float f(lua_State* L, int lo) {
    return narrowToFloat(lua_tonumber(L, lo));
}

unsigned int u(lua_State* L, int lo) {
    return luacore::saturatingTruncate<unsigned int>(lua_tonumber(L, lo));
}

// Absent means past the stack top, which is what the 'N' test accepted; an explicit nil in the
// middle already failed that test.
float optional(lua_State* L, int lo, float def) {
    return lua_isnone(L, lo) ? def : f(L, lo);
}

// The first `count` point tables of the list at index 1; false (nothing to draw) for a count of 0 or a
// negative count. The count is compared with the list's length before anything is allocated; a missing or
// non-table entry is the function's argument error.
bool pointList(lua_State* L, const char* function, int countLo, std::vector<Vec2>* out) {
    // Negative counts return here, before u converts the number.
    if (lua_tonumber(L, countLo) < 0) return false;
    const unsigned int count = u(L, countLo);
    // A count of 0 draws nothing and allocates nothing.
    if (count == 0) return false;
    tolua_Error err;
    // A count above the list's length raises before any reserve. Count 5 with 3 points is an
    // error, while count 2 with 3 points uses the first 2.
    if (count > lua_objlen(L, 1)) {
        err.index = 1;
        err.array = 0;
        err.type = "table with count points";
        const std::string message = std::string("#ferror in function '") + function + "'.";
        tolua_error(L, message.c_str(), &err);
    }
    out->reserve(count);
    for (unsigned int i = 1; i <= count; ++i) {
        // The entry pushed by lua_rawgeti is at the top, which is why lua_gettop names its index.
        lua_rawgeti(L, 1, static_cast<int>(i));
        if (!tolua_istable(L, lua_gettop(L), 0, &err)) {
            const std::string message = std::string("#ferror in function '") + function + "'.";
            tolua_error(L, message.c_str(), &err);
        }
        // The point is converted while the entry is on top and then popped, so the list stays at
        // index 1 for the next turn.
        out->push_back(point(L, -1));
        lua_pop(L, 1);
    }
    return true;
}

// The whole list at index 1 as an engine point array; null when the list does not convert.
cocos2d::PointArray* pointArray(lua_State* L) {
    // Unlike pointList, no count is applied: every entry of the list goes into the array, and the
    // array's capacity is set to that number.
    std::vector<Vec2> points;
    if (!luaToVec2Vector(L, 1, &points)) return nullptr;
    cocos2d::PointArray* array = cocos2d::PointArray::create(static_cast<ssize_t>(points.size()));
    if (!array) return nullptr;
    for (const Vec2& p : points)
        array->addControlPoint(p);
    return array;
}

int drawPoint(lua_State* L) {
    check(L, "drawPoint", "p");
    DP::drawPoint(point(L, 1));
    return 0;
}

int drawPoints(lua_State* L) {
    // The point list is at 1 and the count at 2; only the first count points are drawn.
    check(L, "drawPoints", "Pn");
    std::vector<Vec2> points;
    if (pointList(L, "drawPoints", 2, &points))
        DP::drawPoints(points.data(), static_cast<unsigned int>(points.size()));
    return 0;
}

int drawLine(lua_State* L) {
    check(L, "drawLine", "pp");
    DP::drawLine(point(L, 1), point(L, 2));
    return 0;
}

int drawRect(lua_State* L) {
    check(L, "drawRect", "pp");
    DP::drawRect(point(L, 1), point(L, 2));
    return 0;
}

int drawSolidRect(lua_State* L) {
    check(L, "drawSolidRect", "ppc");
    DP::drawSolidRect(point(L, 1), point(L, 2), colour(L, 3));
    return 0;
}

int drawPoly(lua_State* L) {
    check(L, "ccDrawPoly", "Pnb");
    std::vector<Vec2> points;
    if (pointList(L, "ccDrawPoly", 2, &points))
        DP::drawPoly(points.data(), static_cast<unsigned int>(points.size()), lua_toboolean(L, 3) != 0);
    return 0;
}

int drawSolidPoly(lua_State* L) {
    check(L, "drawSolidPoly", "Pnc");
    std::vector<Vec2> points;
    if (pointList(L, "drawSolidPoly", 2, &points))
        DP::drawSolidPoly(points.data(), static_cast<unsigned int>(points.size()), colour(L, 3));
    return 0;
}

int drawCircle(lua_State* L) {
    check(L, "drawCircle", "pnnnbNN");
    // Arguments 6 and 7 may be omitted, and each then defaults to 1.
    DP::drawCircle(point(L, 1), f(L, 2), f(L, 3), u(L, 4), lua_toboolean(L, 5) != 0, optional(L, 6, 1.0f),
                   optional(L, 7, 1.0f));
    return 0;
}

int drawSolidCircle(lua_State* L) {
    // Arguments 5 and 6 may be omitted, and each then defaults to 1.
    check(L, "drawSolidCircle", "pnnnNN");
    DP::drawSolidCircle(point(L, 1), f(L, 2), f(L, 3), u(L, 4), optional(L, 5, 1.0f), optional(L, 6, 1.0f));
    return 0;
}

int drawQuadBezier(lua_State* L) {
    check(L, "drawQuadBezier", "pppn");
    DP::drawQuadBezier(point(L, 1), point(L, 2), point(L, 3), u(L, 4));
    return 0;
}

int drawCubicBezier(lua_State* L) {
    check(L, "drawCubicBezier", "ppppn");
    DP::drawCubicBezier(point(L, 1), point(L, 2), point(L, 3), point(L, 4), u(L, 5));
    return 0;
}

int drawCatmullRom(lua_State* L) {
    check(L, "drawCatmullRom", "Pn");
    // All converted points are drawn; argument 2 does not cut the list and is passed on as the
    // engine's second parameter.
    if (cocos2d::PointArray* array = pointArray(L)) DP::drawCatmullRom(array, u(L, 2));
    return 0;
}

int drawCardinalSpline(lua_State* L) {
    check(L, "drawCardinalSpline", "Pnn");
    // Argument 2 is passed as a float and argument 3 as an unsigned count, after the whole list.
    if (cocos2d::PointArray* array = pointArray(L)) DP::drawCardinalSpline(array, f(L, 2), u(L, 3));
    return 0;
}

// The opacity reading of every alpha setter: the low 8 bits of the truncated number.
GLubyte byteOf(lua_State* L, int lo) {
    // Example: 300 becomes 44, since 300 − 256 keeps only the low 8 bits.
    uint16_t value = 0;
    luaToUint16(L, lo, &value);
    return static_cast<GLubyte>(value);
}

int drawColor4B(lua_State* L) {
    check(L, "drawColor4B", "nnnn");
    // Each of the four channels is read through byteOf.
    DP::setDrawColor4B(byteOf(L, 1), byteOf(L, 2), byteOf(L, 3), byteOf(L, 4));
    return 0;
}

int drawColor4F(lua_State* L) {
    check(L, "drawColor4F", "nnnn");
    // The floats pass unchanged; no clamping is done here.
    DP::setDrawColor4F(f(L, 1), f(L, 2), f(L, 3), f(L, 4));
    return 0;
}

int setPointSize(lua_State* L) {
    check(L, "setPointSize", "n");
    DP::setPointSize(f(L, 1));
    return 0;
}

}  // namespace

// The keys are the Lua names under cc.DrawPrimitives; drawPoly's argument errors report the name
// ccDrawPoly.
const luaL_Reg kDrawPrimitivesFunctions[] = {
    {"drawPoint", drawPoint},
    {"drawPoints", drawPoints},
    {"drawLine", drawLine},
    {"drawRect", drawRect},
    {"drawSolidRect", drawSolidRect},
    {"drawPoly", drawPoly},
    {"drawSolidPoly", drawSolidPoly},
    {"drawCircle", drawCircle},
    {"drawSolidCircle", drawSolidCircle},
    {"drawQuadBezier", drawQuadBezier},
    {"drawCubicBezier", drawCubicBezier},
    {"drawCatmullRom", drawCatmullRom},
    {"drawCardinalSpline", drawCardinalSpline},
    {"drawColor4B", drawColor4B},
    {"drawColor4F", drawColor4F},
    {"setPointSize", setPointSize},
    {nullptr, nullptr},
};

}  // namespace manual
