// Hand-written methods of the drawing classes: GL program uniforms from Lua tables, attribute pointers,
// texture parameters, asynchronous texture loading, the two-number setBlendFunc and the draw node's shapes.
#include "CoreManualMethods.h"
#include "ManualSupport.h"

#include "LuaBasicConversions.h"
#include "LuaContainerConversions.h"
#include "LuaNumbers.h"
#include "LuaStack.h"
#include "RenderClasses.h"

#include "2d/BlendProtocol.h"
#include "2d/DrawNode.h"
#include "base/Autoreleased.h"
#include "base/Director.h"
#include "math/PointArray.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

#include <string>
#include <vector>

using namespace cocos2d;

namespace manual {
namespace {

// --- cc.GLProgram --------------------------------------------------------------------------------------

int GLProgram_create(lua_State* L) {
    // Two file names after the class. If either one fails to convert, the function returns no
    // value.
    if (argumentCount(L) != 2)
        return wrongCount(L, CountMessage::WithoutHas, "cc.GLProgram:create", argumentCount(L), 2);
    std::string vertex, fragment;
    if (!luaToString(L, 2, &vertex) || !luaToString(L, 3, &fragment)) return 0;
    // A program whatever the files held: unlike createWithFilenames, create does not test the init's answer.
    auto* program = autoreleased(new GLProgram());
    program->initWithFilenames(vertex, fragment);
    pushObject(L, program, "cc.GLProgram");
    return 1;
}

int GLProgram_getProgram(lua_State* L) {
    auto* self = checkSelf<GLProgram>(L, "cc.GLProgram", "cc.GLProgram:getProgram");
    if (argumentCount(L) != 0)
        return wrongCount(L, CountMessage::Standard, "cc.GLProgram:getProgram", argumentCount(L), 0);
    // The GL program handle reaches Lua as a number.
    lua_pushnumber(L, self->getProgram());
    return 1;
}

int GLProgram_setUniformLocationF32(lua_State* L) {
    auto* self = checkSelf<GLProgram>(L, "cc.GLProgram", "cc.GLProgram:setUniformLocationF32");
    const int n = argumentCount(L);
    // Two to five arguments: the location, then one to four floats. The count picks the setter.
    // For example, n = 3 reads v[0] and v[1] from arguments 3 and 4 and calls
    // setUniformLocationWith2f.
    if (n < 2 || n > 5)
        return wrongCount(L, CountMessage::LeadingSpace, "cc.GLProgram:setUniformLocationF32", n, 2);
    const GLint location = luacore::saturatingTruncate<GLint>(lua_tonumber(L, 2));
    float v[4];
    // Only the n - 1 values given are filled, and the switch below reads no more than that many.
    for (int i = 0; i < n - 1; ++i)
        v[i] = narrowToFloat(lua_tonumber(L, 3 + i));
    switch (n) {
        case 2:
            self->setUniformLocationWith1f(location, v[0]);
            break;
        case 3:
            self->setUniformLocationWith2f(location, v[0], v[1]);
            break;
        case 4:
            self->setUniformLocationWith3f(location, v[0], v[1], v[2]);
            break;
        // This branch is reached only for n = 5, because of the range check above.
        default:
            self->setUniformLocationWith4f(location, v[0], v[1], v[2], v[3]);
            break;
    }
    return 0;
}

int GLProgram_getUniform(lua_State* L) {
    auto* self = checkSelf<GLProgram>(L, "cc.GLProgram", "cc.GLProgram:getUniform");
    if (argumentCount(L) != 1)
        return wrongCount(L, CountMessage::SpaceBeforeNewline, "cc.GLProgram:getUniform", argumentCount(L),
                          1);
    std::string name;
    if (!luaToString(L, 2, &name)) return 0;
    // An unknown uniform name gives nil rather than an error.
    if (Uniform* u = self->getUniform(name))
        uniformToLua(L, *u);
    else
        lua_pushnil(L);
    return 1;
}

int GLProgram_getVertexAttrib(lua_State* L) {
    auto* self = checkSelf<GLProgram>(L, "cc.GLProgram", "cc.GLProgram:getVertexAttrib");
    if (argumentCount(L) != 1)
        return wrongCount(L, CountMessage::SpaceBeforeNewline, "cc.GLProgram:getVertexAttrib",
                          argumentCount(L), 1);
    std::string name;
    if (!luaToString(L, 2, &name)) return 0;
    if (VertexAttrib* a = self->getVertexAttrib(name))
        vertexAttribToLua(L, *a);
    else
        lua_pushnil(L);
    return 1;
}

// The array uniforms, one row each: how many values make one element, and the program's setter for
// integer vectors or for matrices (the other is null).
struct UniformArray {
    const char* method;
    // Numbers per element: 4, 9 and 16 for the 2x2, 3x3 and 4x4 matrices, and 2, 3 and 4 for the
    // integer vectors.
    int valuesPerElement;
    // Exactly one of the two setters in each row is non-null. setUniformArray takes the integer
    // path when setInts is set.
    void (GLProgram::*setInts)(GLint, GLint*, unsigned int);
    void (GLProgram::*setMatrices)(GLint, const GLfloat*, unsigned int);
};

// The row order matters: kGLProgramManualMethods binds uniformArray<0> to uniformArray<5> by index
// and takes each method name from the same row.
constexpr UniformArray kUniformArrays[] = {
    {"setUniformLocationWithMatrix2fv", 4, nullptr, &GLProgram::setUniformLocationWithMatrix2fv},
    {"setUniformLocationWithMatrix3fv", 9, nullptr, &GLProgram::setUniformLocationWithMatrix3fv},
    {"setUniformLocationWithMatrix4fv", 16, nullptr, &GLProgram::setUniformLocationWithMatrix4fv},
    {"setUniformLocationWith2iv", 2, &GLProgram::setUniformLocationWith2iv, nullptr},
    {"setUniformLocationWith3iv", 3, &GLProgram::setUniformLocationWith3iv, nullptr},
    {"setUniformLocationWith4iv", 4, &GLProgram::setUniformLocationWith4iv, nullptr},
};

// The first `size` numbers of the table at 3, each narrowed by `narrow`; zeros past its end or without a
// table.
template <class T, class Narrow>
std::vector<T> uniformValues(lua_State* L, size_t size, Narrow narrow) {
    // A missing entry is nil when fetched, and lua_tonumber reads nil as 0. So a table shorter
    // than size leaves zeros at the end.
    std::vector<T> values(size, T());
    if (lua_istable(L, 3)) {
        for (size_t i = 0; i < values.size(); ++i) {
            // A raw get, so the table's metatable is never consulted.
            lua_rawgeti(L, 3, static_cast<int>(i + 1));
            values[i] = narrow(lua_tonumber(L, -1));
            lua_pop(L, 1);
        }
    }
    return values;
}

int setUniformArray(lua_State* L, const UniformArray& row) {
    // The name is built on each call so that errors name the exact method, for example
    // cc.GLProgram:setUniformLocationWith3iv.
    const std::string luaName = std::string("cc.GLProgram:") + row.method;
    auto* self = checkSelf<GLProgram>(L, "cc.GLProgram", luaName.c_str());
    if (argumentCount(L) != 3)
        return wrongCount(L, CountMessage::SpaceBeforeNewline, luaName.c_str(), argumentCount(L), 3);
    int location = 0;
    unsigned int count = 0;
    // The location is argument 2, the table is argument 3 and the element count is argument 4.
    if (!luaToInt32(L, 2, &location) || !luaToUint32(L, 4, &count))
        return luaL_error(L, "Parse params error in the lua_cocos2dx_GLProgram_%s", row.method);
    // Beyond the table's own values (plus one element's worth of zeros) the buffer is refused, as an
    // allocation failure would be: a huge count cannot make it allocate gigabytes.
    const unsigned long long n = static_cast<unsigned long long>(row.valuesPerElement);
    const unsigned long long values = static_cast<unsigned long long>(count) * n;
    const size_t available = lua_istable(L, 3) ? lua_objlen(L, 3) : 0;
    // For example, Matrix4fv with count 2 needs 32 values. A table of 20 entries passes (32 <= 20
    // + 16), while a table of 10 is refused (32 > 26). Any request above 2^24 values fails
    // whatever the table holds.
    if (values > available + n || values > (1ULL << 24))
        return luaL_error(L, "Allocate %s in the lua_cocos2dx_GLProgram_%s failed!",
                          row.setInts ? "intArray" : "matrixArry", row.method);
    if (row.setInts) {
        std::vector<GLint> ints = uniformValues<GLint>(
            L, static_cast<size_t>(values), [](double d) { return luacore::saturatingTruncate<GLint>(d); });
        (self->*row.setInts)(location, ints.empty() ? nullptr : ints.data(), count);
    } else {
        std::vector<GLfloat> floats = uniformValues<GLfloat>(L, static_cast<size_t>(values), narrowToFloat);
        (self->*row.setMatrices)(location, floats.empty() ? nullptr : floats.data(), count);
    }
    // Only self is left on the stack, and it is returned so calls can be chained.
    lua_settop(L, 1);
    return 1;
}

// The Lua function of a row; the method table takes its name from the same row.
template <size_t Row>
int uniformArray(lua_State* L) {
    return setUniformArray(L, kUniformArrays[Row]);
}

// --- cc.GLProgramState, cc.Texture2D, cc.TextureCache ---------------------------------------------------

int GLProgramState_setVertexAttribPointer(lua_State* L) {
    const char* ctx = "cc.GLProgramState:setVertexAttribPointer";
    auto* self =
        checkSelf<GLProgramState>(L, "cc.GLProgramState", "cc.GLProgramState:setVertexAttribPointer");
    if (argumentCount(L) != 6)
        return wrongCount(L, CountMessage::SpaceBeforeNewline, ctx, argumentCount(L), 6);
    std::string name;
    int size = 0, stride = 0;
    unsigned int type = 0;
    bool normalized = false;
    long offset = 0;
    // The arguments, in order: attribute name, size, type, normalized, stride and offset. If any
    // one fails to convert, nothing is set and nothing is returned.
    if (!luaToString(L, 2, &name) || !luaToInt32(L, 3, &size) || !luaToUint32(L, 4, &type) ||
        !luaToBoolean(L, 5, &normalized) || !luaToInt32(L, 6, &stride) || !luaToLong(L, 7, &offset))
        return 0;
    // The offset number is turned into a pointer value. It does not point at any Lua memory.
    self->setVertexAttribPointer(name, size, type, normalized, stride, reinterpret_cast<void*>(offset));
    // Returns self, like the uniform-array setters.
    lua_settop(L, 1);
    return 1;
}

int Texture2D_setTexParameters(lua_State* L) {
    auto* self = checkSelf<Texture2D>(L, "cc.Texture2D", "cc.Texture2D:setTexParameters");
    if (argumentCount(L) != 4)
        return wrongCount(L, CountMessage::SetTexParameters, nullptr, argumentCount(L), 4);
    GLuint v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = luacore::saturatingTruncate<GLuint>(lua_isnumber(L, 2 + i) ? lua_tonumber(L, 2 + i) : 0.0);
    self->setTexParameters(Texture2D::TexParams{v[0], v[1], v[2], v[3]});
    return 0;
}

int TextureCache_addImageAsync(lua_State* L) {
    auto* self = checkSelf<TextureCache>(L, "cc.TextureCache", "cc.TextureCache:addImageAsync");
    if (argumentCount(L) != 2)
        return wrongCount(L, CountMessage::TextureCacheFunction, "cc.TextureCache:addImageAsync",
                          argumentCount(L), 2);
    // A non-string path becomes an empty path rather than an error.
    const std::string path = lua_type(L, 2) == LUA_TSTRING ? lua_tostring(L, 2) : "";
    // The function at argument 3 is referenced now and released only inside the callback, so it
    // stays alive until the texture arrives.
    const int handler = refHandler(L, 3);
    // Answered once, on the main thread, in a later frame; the handler goes with the answer.
    self->addImageAsync(path, [handler](Texture2D* texture) {
        // If no stack or Lua state exists when the answer arrives, the function is not called, but
        // its reference is still released.
        if (LuaStack* stack = currentStack()) {
            if (lua_State* state = stack->getLuaState()) {
                pushObject(state, texture, "cc.Texture2D");
                stack->executeFunctionByHandler(handler, 1);
            }
        }
        releaseHandler(handler);
    });
    return 0;
}

// --- setBlendFunc with two numbers ---------------------------------------------------------------------

void setBlendFuncFromNumbers(lua_State* L, const char* className) {
    // With no Lua state or no class name, the function returns without touching the stack.
    if (!L || !className || !*className) return;
    const std::string context = std::string(className) + ":setBlendFunc";
    // The object is fetched as Ref and cast to BlendProtocol. A failed cast raises the
    // invalid-self error.
    Ref* ref = bindings::self<Ref>(L, className, "setBlendFunc");
    auto* blend = dynamic_cast<BlendProtocol*>(ref);
    if (!blend) {
        luaL_error(L, "invalid 'self' in function 'setBlendFunc'");
        return;
    }
    if (argumentCount(L) != 2) {
        // The function returns void, so the result of wrongCount is dropped here.
        wrongCount(L, CountMessage::SetBlendFunc, nullptr, argumentCount(L), 2);
        return;
    }
    BlendFunc f;
    // If the two numbers do not convert, the object's blend function is left unchanged.
    if (!blendFuncFromNumbers(L, 2, &f)) return;
    blend->setBlendFunc(f);
}

const char* const kBlendClassNames[] = {"cc.AtlasNode",    "cc.DrawNode",          "cc.LayerColor",
                                        "cc.MotionStreak", "cc.ParticleBatchNode", "cc.ParticleSystem",
                                        "cc.Sprite",       "cc.SpriteBatchNode"};

template <int I>
int setBlendFunc(lua_State* L) {
    const char* className = kBlendClassNames[I];
    // Exactly two arguments take the two-number path. Any other count goes to the class's
    // generated setBlendFunc when one exists, and otherwise gets the count message.
    if (argumentCount(L) == 2) {
        setBlendFuncFromNumbers(L, className);
        return 0;
    }
    if (lua_CFunction generated = bindings::generatedSetBlendFunc(className)) return generated(L);
    return wrongCount(L, CountMessage::SetBlendFunc, nullptr, argumentCount(L), 2);
}

// --- cc.DrawNode ---------------------------------------------------------------------------------------

// The first `count` point tables of the table at index 2. False (nothing drawn) when an entry is not a
// table or does not convert, or when the count exceeds the table's length (checked before allocating).
bool pointList(lua_State* L, unsigned int count, std::vector<Vec2>* out) {
    if (!lua_istable(L, 2) || count > lua_objlen(L, 2)) return false;
    out->reserve(count);
    // Lua arrays are 1-based, so entries 1 to count are read.
    for (unsigned int i = 1; i <= count; ++i) {
        lua_rawgeti(L, 2, static_cast<int>(i));
        Vec2 p;
        // The entry sits on the stack top. luaToVec2 gets its absolute index, and the entry is
        // popped afterwards whether or not it converted.
        const bool ok = lua_istable(L, -1) && luaToVec2(L, lua_gettop(L), &p);
        lua_pop(L, 1);
        if (!ok) return false;
        out->push_back(p);
    }
    return true;
}

int DrawNode_drawPolygon(lua_State* L) {
    const char* ctx = "cc.DrawNode:drawPolygon";
    auto* self = checkSelf<DrawNode>(L, "cc.DrawNode", "cc.DrawNode:drawPolygon");
    if (argumentCount(L) != 5) return wrongCount(L, CountMessage::Standard, ctx, argumentCount(L), 5);
    // The count at argument 3 is read without a type check. A non-number reads as 0 and raises the
    // count message, while a negative count returns nothing.
    const double d = lua_tonumber(L, 3);
    if (d < 0) return 0;
    // A fractional count is truncated; for example, 2.7 becomes 2.
    const unsigned int count = luacore::saturatingTruncate<unsigned int>(d);
    if (count == 0) return wrongCount(L, CountMessage::Standard, ctx, 0, 5);
    std::vector<Vec2> points;
    if (!pointList(L, count, &points)) return 0;
    Color4F fill, border;
    double width = 0;
    if (!luaToColor4F(L, 4, &fill) || !luaToNumber(L, 5, &width) || !luaToColor4F(L, 6, &border)) return 0;
    // points.size() equals count, because pointList fails unless every one of the first count
    // entries converts.
    self->drawPolygon(points.data(), static_cast<int>(points.size()), fill, narrowToFloat(width), border);
    return 0;
}

// drawSolidPoly, drawPoly and drawPoints share the count and the point list.
bool countAndPoints(lua_State* L, const char* ctx, int expected, std::vector<Vec2>* points) {
    // A negative number returns false with no message. Zero raises the count message with the
    // caller's expected count. Otherwise the first count entries of the table at 2 must be points.
    unsigned int count = 0;
    if (lua_isnumber(L, 3) && lua_tonumber(L, 3) < 0) return false;
    if (!luaToUint32(L, 3, &count)) return false;
    if (count == 0) {
        wrongCount(L, CountMessage::SpaceBeforeNewline, ctx, 0, expected);
        return false;
    }
    return pointList(L, count, points);
}

int DrawNode_drawSolidPoly(lua_State* L) {
    const char* ctx = "cc.DrawNode:drawSolidPoly";
    auto* self = checkSelf<DrawNode>(L, "cc.DrawNode", "cc.DrawNode:drawSolidPoly");
    if (argumentCount(L) != 3)
        return wrongCount(L, CountMessage::SpaceBeforeNewline, ctx, argumentCount(L), 3);
    std::vector<Vec2> points;
    Color4F color;
    if (!countAndPoints(L, ctx, 3, &points) || !luaToColor4F(L, 4, &color)) return 0;
    self->drawSolidPoly(points.data(), static_cast<unsigned int>(points.size()), color);
    return 0;
}

int DrawNode_drawPoly(lua_State* L) {
    const char* ctx = "cc.DrawNode:drawPoly";
    auto* self = checkSelf<DrawNode>(L, "cc.DrawNode", "cc.DrawNode:drawPoly");
    if (argumentCount(L) != 4)
        return wrongCount(L, CountMessage::SpaceBeforeNewline, ctx, argumentCount(L), 4);
    std::vector<Vec2> points;
    bool closed = false;
    Color4F color;
    if (!countAndPoints(L, ctx, 4, &points) || !luaToBoolean(L, 4, &closed) || !luaToColor4F(L, 5, &color))
        return 0;
    self->drawPoly(points.data(), static_cast<unsigned int>(points.size()), closed, color);
    return 0;
}

int DrawNode_drawPoints(lua_State* L) {
    const char* ctx = "cc.DrawNode:drawPoints";
    auto* self = checkSelf<DrawNode>(L, "cc.DrawNode", "cc.DrawNode:drawPoints");
    const int n = argumentCount(L);
    // Three arguments mean count, points and color. Four add a point size before the color, and
    // the size is passed as a float.
    if (n != 3 && n != 4) return wrongCount(L, CountMessage::SpaceBeforeNewline, ctx, n, 3);
    std::vector<Vec2> points;
    if (!countAndPoints(L, ctx, 3, &points)) return 0;
    Color4F color;
    if (n == 3) {
        if (!luaToColor4F(L, 4, &color)) return 0;
        self->drawPoints(points.data(), static_cast<unsigned int>(points.size()), color);
    } else {
        double size = 0;
        if (!luaToNumber(L, 4, &size) || !luaToColor4F(L, 5, &color)) return 0;
        self->drawPoints(points.data(), static_cast<unsigned int>(points.size()), narrowToFloat(size), color);
    }
    return 0;
}

// The whole table at argument 2 becomes a PointArray sized to its point count. The result is null
// when the table does not convert or creation fails, and the callers then draw nothing.
PointArray* pointArray(lua_State* L) {
    std::vector<Vec2> points;
    if (!luaToVec2Vector(L, 2, &points)) return nullptr;
    PointArray* array = PointArray::create(static_cast<ssize_t>(points.size()));
    if (!array) return nullptr;
    for (const Vec2& p : points)
        array->addControlPoint(p);
    return array;
}

int DrawNode_drawCardinalSpline(lua_State* L) {
    const char* ctx = "cc.DrawNode:drawCardinalSpline";
    auto* self = checkSelf<DrawNode>(L, "cc.DrawNode", "cc.DrawNode:drawCardinalSpline");
    if (argumentCount(L) != 4)
        return wrongCount(L, CountMessage::SpaceBeforeNewline, ctx, argumentCount(L), 4);
    PointArray* array = pointArray(L);
    if (!array) return 0;
    double tension = 0;
    unsigned int segments = 0;
    Color4F color;
    // The tension is narrowed to float, and segments must convert as an unsigned number before
    // anything is drawn.
    if (!luaToNumber(L, 3, &tension) || !luaToUint32(L, 4, &segments) || !luaToColor4F(L, 5, &color))
        return 0;
    self->drawCardinalSpline(array, narrowToFloat(tension), segments, color);
    return 0;
}

int DrawNode_drawCatmullRom(lua_State* L) {
    const char* ctx = "cc.DrawNode:drawCatmullRom";
    auto* self = checkSelf<DrawNode>(L, "cc.DrawNode", "cc.DrawNode:drawCatmullRom");
    if (argumentCount(L) != 3)
        return wrongCount(L, CountMessage::SpaceBeforeNewline, ctx, argumentCount(L), 3);
    PointArray* array = pointArray(L);
    if (!array) return 0;
    unsigned int segments = 0;
    Color4F color;
    if (!luaToUint32(L, 3, &segments) || !luaToColor4F(L, 4, &color)) return 0;
    self->drawCatmullRom(array, segments, color);
    return 0;
}

}  // namespace

// Registration order. The six uniform-array entries take both their names and their functions from
// kUniformArrays by index.
const luaL_Reg kGLProgramManualMethods[] = {
    {"create", GLProgram_create},
    {"getProgram", GLProgram_getProgram},
    {"setUniformLocationF32", GLProgram_setUniformLocationF32},
    {"getUniform", GLProgram_getUniform},
    {kUniformArrays[0].method, uniformArray<0>},
    {kUniformArrays[1].method, uniformArray<1>},
    {kUniformArrays[2].method, uniformArray<2>},
    {kUniformArrays[3].method, uniformArray<3>},
    {kUniformArrays[4].method, uniformArray<4>},
    {kUniformArrays[5].method, uniformArray<5>},
    {"getVertexAttrib", GLProgram_getVertexAttrib},
    {nullptr, nullptr},
};
const luaL_Reg kGLProgramStateManualMethods[] = {
    {"setVertexAttribPointer", GLProgramState_setVertexAttribPointer}, {nullptr, nullptr}};
const luaL_Reg kTexture2DManualMethods[] = {{"setTexParameters", Texture2D_setTexParameters},
                                            {nullptr, nullptr}};
const luaL_Reg kTextureCacheManualMethods[] = {{"addImageAsync", TextureCache_addImageAsync},
                                               {nullptr, nullptr}};
// The DrawNode list includes its setBlendFunc, which is index 1 of kBlendClassNames.
const luaL_Reg kDrawNodeManualMethods[] = {
    {"drawPolygon", DrawNode_drawPolygon},
    {"drawSolidPoly", DrawNode_drawSolidPoly},
    {"drawPoly", DrawNode_drawPoly},
    {"drawCardinalSpline", DrawNode_drawCardinalSpline},
    {"drawCatmullRom", DrawNode_drawCatmullRom},
    {"drawPoints", DrawNode_drawPoints},
    {"setBlendFunc", setBlendFunc<1>},
    {nullptr, nullptr},
};
// The indices 0 and 2 to 7 each match the class at that index in kBlendClassNames.
const luaL_Reg kAtlasNodeManualMethods[] = {{"setBlendFunc", setBlendFunc<0>}, {nullptr, nullptr}};
const luaL_Reg kLayerColorManualMethods[] = {{"setBlendFunc", setBlendFunc<2>}, {nullptr, nullptr}};
const luaL_Reg kMotionStreakManualMethods[] = {{"setBlendFunc", setBlendFunc<3>}, {nullptr, nullptr}};
const luaL_Reg kParticleBatchNodeManualMethods[] = {{"setBlendFunc", setBlendFunc<4>}, {nullptr, nullptr}};
const luaL_Reg kParticleSystemManualMethods[] = {{"setBlendFunc", setBlendFunc<5>}, {nullptr, nullptr}};
const luaL_Reg kSpriteBlendManualMethods[] = {{"setBlendFunc", setBlendFunc<6>}, {nullptr, nullptr}};
const luaL_Reg kSpriteBatchNodeBlendManualMethods[] = {{"setBlendFunc", setBlendFunc<7>}, {nullptr, nullptr}};

}  // namespace manual
