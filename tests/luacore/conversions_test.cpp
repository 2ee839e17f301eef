// Value conversions: scalar, record and container families, wrong types and hostile input.
#include "LuaContainerConversions.h"
#include "LuaDump.h"
#include "LuaTestFixture.h"

#include "2d/Node.h"
#include "base/CCArray.h"
#include "base/CCDictionary.h"
#include "base/CCString.h"
#include "base/CCValueTypes.h"

#include <cmath>
#include <functional>

using namespace cocos2d;

// Adds stack-checked helpers for readers and writers, plus the dump() function, to the Lua
// fixture.
class ConversionTest : public LuaTest {
protected:
    // Pushes the value of a Lua expression, runs the reader on it at -1 (and, for stack neutrality, checks
    // the height), and pops it again.
    bool read(const std::string& expr, const std::function<bool(lua_State*, int)>& reader) {
        // On failure one slot is popped before returning, the same slot the success path leaves
        // for the reader.
        if (!luaPush(L, expr)) {
            lua_pop(L, 1);
            return false;
        }
        // The height is taken after the push, so the reader sees its value at -1.
        int top = lua_gettop(L);
        bool ok = reader(L, -1);
        // A reader that pushes or pops would shift every relative index its caller uses
        // afterwards.
        EXPECT_EQ(lua_gettop(L), top) << "reader moved the stack: " << expr;
        // Resetting to baseTop, rather than popping one, also clears anything a faulty reader left
        // behind.
        lua_settop(L, baseTop);
        return ok;
    }
    // Runs a writer and gives the dump() text of what it pushed.
    std::string written(const std::function<void()>& writer) {
        writer();
        // A writer must push exactly one value; dump() then renders it through the global w.
        EXPECT_EQ(lua_gettop(L), baseTop + 1);
        lua_setglobal(L, "w");
        return eval("dump(w)");
    }
    void SetUp() override {
        LuaTest::SetUp();
        // dump() is needed by written() and by the round-trip cases.
        defineLuaDump(L);
    }
};

// One row gives the results of five readers on one expression. For example, -1.9 truncates toward
// zero to -1, which wraps to 0xFFFFFFFF as u32. NaN, out-of-range values and infinities give
// INT32_MIN for i32, while the 64-bit reader saturates at INT64_MAX or INT64_MIN.
TEST_F(ConversionTest, IntegerReaders) {
    struct Case {
        const char* expr;
        bool ok;
        long long i32, i64;
        unsigned int u32;
        int u16, ushort;
    } cases[] = {
        {"12", true, 12, 12, 12, 12, 12},
        {"-1.9", true, -1, -1, 0xFFFFFFFF, 255, 65535},
        {"2147483648", true, INT32_MIN, 2147483648LL, 2147483648u, 0, 0},
        {"4294967295", true, INT32_MIN, 4294967295LL, 4294967295u, 255, 65535},
        {"300", true, 300, 300, 300, 44, 300},
        {"'42'", true, 42, 42, 42, 42, 42},
        {"0/0", true, INT32_MIN, 0, 0, 0, 0},
        {"1/0", true, INT32_MIN, INT64_MAX, 0xFFFFFFFF, 255, 65535},
        {"-1/0", true, INT32_MIN, INT64_MIN, 0, 0, 0},
        {"1e300", true, INT32_MIN, INT64_MAX, 0xFFFFFFFF, 255, 65535},
        {"'x'", false, 0, 0, 0, 0, 0},
        {"{}", false, 0, 0, 0, 0, 0},
        {"nil", false, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        int i32 = 0;
        long long i64 = 0;
        unsigned int u32 = 0;
        // Despite its name, luaToUint16 keeps only the low byte in these rows: 300 = 256 + 44
        // gives 44, and -1 gives 255. luaToUshort keeps the low 16 bits, so -1 gives 65535.
        uint16_t u16 = 0;
        unsigned short us = 0;
        // Only the int32 reader's success is compared; the other readers run for their outputs.
        EXPECT_EQ(read(c.expr, [&](lua_State* S, int i) { return luaToInt32(S, i, &i32); }), c.ok) << c.expr;
        read(c.expr, [&](lua_State* S, int i) { return luaToInt64(S, i, &i64); });
        read(c.expr, [&](lua_State* S, int i) { return luaToUint32(S, i, &u32); });
        read(c.expr, [&](lua_State* S, int i) { return luaToUint16(S, i, &u16); });
        read(c.expr, [&](lua_State* S, int i) { return luaToUshort(S, i, &us); });
        // Outputs are not compared on failing rows.
        if (!c.ok) continue;
        EXPECT_EQ(i32, c.i32) << c.expr;
        EXPECT_EQ(i64, c.i64) << c.expr;
        EXPECT_EQ(u32, c.u32) << c.expr;
        EXPECT_EQ(u16, c.u16) << c.expr;
        EXPECT_EQ(us, c.ushort) << c.expr;
    }
}

// nil reads as an empty string and succeeds. A number reads as its text, and an embedded zero byte
// is kept, giving a length of 3. Tables and booleans fail.
TEST_F(ConversionTest, StringAndBooleanReaders) {
    struct Case {
        const char* expr;
        bool ok;
        std::string text;
    } strings[] = {{"nil", true, ""},
                   {"12", true, "12"},
                   {"'a\\0b'", true, std::string("a\0b", 3)},
                   {"{}", false, ""},
                   {"true", false, ""}};
    for (const auto& c : strings) {
        // The sentinel is compared only on rows that succeed.
        std::string out = "unchanged";
        EXPECT_EQ(read(c.expr, [&](lua_State* S, int i) { return luaToString(S, i, &out); }), c.ok) << c.expr;
        if (c.ok) {
            EXPECT_EQ(out, c.text) << c.expr;
        }
    }
    // nil reads as false and succeeds; the number 1 fails rather than counting as true.
    bool b = true;
    EXPECT_TRUE(read("nil", [&](lua_State* S, int i) { return luaToBoolean(S, i, &b); }));
    EXPECT_FALSE(b);
    EXPECT_FALSE(read("1", [&](lua_State* S, int i) { return luaToBoolean(S, i, &b); }));
    // Reading a number key as text during a walk must not break the walk.
    run("walked = 0 for k, v in pairs({[1] = 'a', [2] = 'b', [3] = 'c'}) do walked = walked + 1 end");
    // The keys are the numbers 10, 20 and 30.
    lua_newtable(L);
    for (int i = 1; i <= 3; ++i) {
        lua_pushinteger(L, i * 10);
        lua_pushboolean(L, 1);
        lua_rawset(L, -3);
    }
    int seen = 0;
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
        std::string key;
        // In the Lua C API, converting a number key to text in place would confuse lua_next. All
        // three keys being seen shows the reader leaves the key as it is.
        EXPECT_TRUE(luaToString(L, -2, &key));
        ++seen;
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    EXPECT_EQ(seen, 3);
}

TEST_F(ConversionTest, RecordReaders) {
    Vec2 v2;
    // The text '2' converts as a number field.
    EXPECT_TRUE(read("{x = 1.5, y = '2'}", [&](lua_State* S, int i) { return luaToVec2(S, i, &v2); }));
    EXPECT_EQ(v2, Vec2(1.5f, 2.0f));
    EXPECT_FALSE(read("5", [&](lua_State* S, int i) { return luaToVec2(S, i, &v2); }));
    // Metatables apply to field reads.
    EXPECT_TRUE(read("setmetatable({}, {__index = function(t, k) return 7 end})",
                     [&](lua_State* S, int i) { return luaToVec2(S, i, &v2); }));
    // Both absent fields come from the __index function, so each reads 7.
    EXPECT_EQ(v2, Vec2(7, 7));

    Color4B c4b;
    // A number is taken as ARGB: 0x80 is alpha 128 and 0xFF is red.
    read("0x80FF0000", [&](lua_State* S, int i) { return luaToColor4B(S, i, &c4b); });
    EXPECT_EQ(c4b, Color4B(255, 0, 0, 128));
    // Absent channels read as 0, except alpha, which reads as 255.
    read("{r = 1}", [&](lua_State* S, int i) { return luaToColor4B(S, i, &c4b); });
    EXPECT_EQ(c4b, Color4B(1, 0, 0, 255));
    Color4F c4f(9, 9, 9, 9);
    read("{}", [&](lua_State* S, int i) { return luaToColor4F(S, i, &c4f); });
    // Color4F defaults every channel, alpha included, to 0.
    EXPECT_EQ(c4f, Color4F(0, 0, 0, 0));
    read("0xFF00FF00", [&](lua_State* S, int i) { return luaToColor4F(S, i, &c4f); });
    // Packed channels are stored as byte values, not scaled to 0..1: 0xFF00FF00 gives green 255
    // and alpha 255.
    EXPECT_EQ(c4f, Color4F(0, 255, 0, 255));
    Color3B c3b;
    read("0x102030", [&](lua_State* S, int i) { return luaToColor3B(S, i, &c3b); });
    EXPECT_EQ(c3b, Color3B(0x10, 0x20, 0x30));
    read("'nope'", [&](lua_State* S, int i) { return luaToColor3B(S, i, &c3b); });
    // Text is no color; the channels end as zero.
    EXPECT_EQ(c3b, Color3B(0, 0, 0));

    Mat4 m;
    // Fewer than 16 entries fail. An entry that is not a number reads as 0 without failing the
    // read.
    EXPECT_FALSE(read("{1,2,3,4,5,6,7,8,9,10,11,12,13,14,15}",
                      [&](lua_State* S, int i) { return luaToMat4(S, i, &m); }));
    EXPECT_TRUE(read("{1,2,'x',4,5,6,7,8,9,10,11,12,13,14,15,16}",
                     [&](lua_State* S, int i) { return luaToMat4(S, i, &m); }));
    EXPECT_EQ(m.m[2], 0.0f);
    EXPECT_EQ(m.m[15], 16.0f);

    AffineTransform t{};
    EXPECT_FALSE(read("{a = 1, b = 2, c = 3, d = 4, tx = 5}",
                      [&](lua_State* S, int i) { return luaToAffineTransform(S, i, &t); }));
    EXPECT_EQ(t.tx, 5.0f);  // the fields read before the missing one stay written

    FontDefinition fd;
    // An empty table gives defaults: Arial at size 32, white, with no shadow and no stroke.
    EXPECT_TRUE(read("{}", [&](lua_State* S, int i) { return luaToFontDefinition(S, i, &fd); }));
    EXPECT_EQ(fd._fontName, "Arial");
    EXPECT_EQ(fd._fontSize, 32);
    EXPECT_EQ(fd._fontFillColor, Color3B::WHITE);
    EXPECT_FALSE(fd._shadow._shadowEnabled);
    EXPECT_FALSE(fd._stroke._strokeEnabled);
    read("{shadowEnabled = false, shadowBlur = 3}",
         [&](lua_State* S, int i) { return luaToFontDefinition(S, i, &fd); });
    EXPECT_FALSE(fd._shadow._shadowEnabled);
    EXPECT_EQ(fd._shadow._shadowBlur, 3.0f);
    EXPECT_FALSE(read("'Arial'", [&](lua_State* S, int i) { return luaToFontDefinition(S, i, &fd); }));

    NavMeshAgentParam p;
    read("{radius = 1}", [&](lua_State* S, int i) { return luaToNavMeshAgentParam(S, i, &p); });
    // Absent fields take these defaults: 12 and 30.
    EXPECT_EQ(p.collisionQueryRange, 12.0f);
    EXPECT_EQ(p.pathOptimizationRange, 30.0f);

    TTFConfig ttf;
    run("cfg = {fontFilePath = 'f.ttf', fontSize = 20, customGlyphs = 'abc', distanceFieldEnabled = 1}");
    read("cfg", [&](lua_State* S, int i) { return luaToTTFConfig(S, i, &ttf); });
    run("cfg = nil collectgarbage('collect')");
    EXPECT_EQ(ttf.customGlyphs, "abc");  // a copy, not a pointer into the collected string
    // distanceFieldEnabled = 1 reads as false; only a boolean true sets the flag, as the
    // round-trip row with true shows.
    EXPECT_FALSE(ttf.distanceFieldEnabled);
    EXPECT_EQ(ttf.fontSize, 20.0f);
}

TEST_F(ConversionTest, RecordWritersRoundTrip) {
    FontDefinition fd;
    fd._fontName = "Sans";
    fd._stroke._strokeEnabled = true;
    fd._stroke._strokeSize = 2;
    // The table pushed by the writer goes straight back into the reader at -1.
    fontDefinitionToLua(L, fd);
    FontDefinition back;
    EXPECT_TRUE(luaToFontDefinition(L, -1, &back));
    lua_pop(L, 1);
    EXPECT_TRUE(back._stroke._strokeEnabled);
    EXPECT_EQ(back._stroke._strokeSize, 2.0f);
    EXPECT_EQ(back._fontName, "Sans");

    // The dump texts list keys in sorted order.
    EXPECT_EQ(written([&] { rectToLua(L, Rect(1, 2, 3, 4)); }), "{height=4,width=3,x=1,y=2}");
    EXPECT_EQ(written([&] { color4BToLua(L, Color4B(1, 2, 3, 4)); }), "{a=4,b=3,g=2,r=1}");
    Mat4 m;
    mat4ToLua(L, m);
    // A Mat4 is written as a 16-entry list.
    EXPECT_EQ(lua_objlen(L, -1), 16u);
    lua_pop(L, 1);
    PhysicsContactData contact;
    contact.count = 2;
    contact.points[1] = Vec2(3, 4);
    // Only `count` points are written (here 2), along with POINT_MAX and the normal.
    EXPECT_EQ(written([&] { physicsContactDataToLua(L, &contact); }),
              "{POINT_MAX=4,normal={x=0,y=0},points={{x=0,y=0},{x=3,y=4}}}");
}

namespace {
// Reads the Lua value with one record reader and writes the record back with its writer.
struct RecordCase {
    // Lua source assigned to the global `input`.
    const char* input;
    // The expected dump of the written record, or "" when the read must fail.
    const char* output;
    // Runs with the input at -1 and leaves one written value above it only when the read
    // succeeded.
    std::function<bool(lua_State*)> readThenWrite;
};

template <class R>
std::function<bool(lua_State*)> through(bool (*read)(lua_State*, int, R*),
                                        void (*write)(lua_State*, const R&)) {
    return [read, write](lua_State* S) {
        // Value-initialised, so any field the reader leaves alone starts at zero.
        R record{};
        if (!read(S, -1, &record)) return false;
        write(S, record);
        return true;
    };
}
}  // namespace

// Every key, and how each field converts: floats, truncated integers, the low bits of unsigned and byte
// fields, texts (numbers as text), flags, nested records and the defaults of absent fields.
TEST_F(ConversionTest, RecordsKeepTheirKeysAndFieldKindsThroughAReadAndAWrite) {
    using cocostudio::timeline::AnimationInfo;
    // Worked rows: Color3B r = 300 keeps the low byte 44, g = 2.9 truncates to 2, and b = -1
    // becomes 255. BlendFunc keeps the low 32 bits, so -1 becomes 4294967295 and 4294967297
    // becomes 1. NavMeshAgentParam keeps the default 3.5 for the text 'fast' and reads updateFlags
    // 257 as 1. A non-table endPosition fails the whole OffMeshLinkData read. An empty TTFConfig
    // still writes glyphs=1.
    const RecordCase cases[] = {
        {"{x = 1.5, y = '-2'}", "{x=1.5,y=-2}", through(luaToVec2, vec2ToLua)},
        {"{x = 1, y = 2, z = 3}", "{x=1,y=2,z=3}", through(luaToVec3, vec3ToLua)},
        {"{x = 1, y = 2, z = 3, w = 4}", "{w=4,x=1,y=2,z=3}", through(luaToVec4, vec4ToLua)},
        {"{x = 1, y = 2, w = 4}", "{w=4,x=1,y=2,z=0}", through(luaToQuaternion, quaternionToLua)},
        {"{width = 3, height = 4}", "{height=4,width=3}", through(luaToSize, sizeToLua)},
        {"{x = 1, y = 2, width = 3, height = 4}", "{height=4,width=3,x=1,y=2}",
         through(luaToRect, rectToLua)},
        {"{r = 300, g = 2.9, b = -1}", "{b=255,g=2,r=44}", through(luaToColor3B, color3BToLua)},
        {"{r = 1, g = 2, b = 3}", "{a=255,b=3,g=2,r=1}", through(luaToColor4B, color4BToLua)},
        {"{r = 0.5, g = 1, b = 2}", "{a=0,b=2,g=1,r=0.5}", through(luaToColor4F, color4FToLua)},
        {"{a = 1, b = 2, c = 3, d = 4, tx = 5, ty = 6}", "{a=1,b=2,c=3,d=4,tx=5,ty=6}",
         through(luaToAffineTransform, affineTransformToLua)},
        {"{src = -1, dst = 4294967297}", "{dst=1,src=4294967295}", through(luaToBlendFunc, blendFuncToLua)},
        {"{density = 1, restitution = 0.5, friction = 0.25}", "{density=1,friction=0.25,restitution=0.5}",
         through(luaToPhysicsMaterial, physicsMaterialToLua)},
        {"{minFilter = 1, magFilter = 2, wrapS = 3, wrapT = 4}", "{magFilter=2,minFilter=1,wrapS=3,wrapT=4}",
         through(luaToTexParams, texParamsToLua)},
        {"{size = 2.9, type = 5, vertexAttrib = -6.5, attribSizeBytes = 7}",
         "{attribSizeBytes=7,size=2,type=5,vertexAttrib=-6}",
         through(luaToMeshVertexAttrib, meshVertexAttribToLua)},
        {"{location = -1, size = 2, type = 3, name = 4}", "{location=-1,name=\"4\",size=2,type=3}",
         through(luaToUniform, uniformToLua)},
        {"{index = 1, size = 2, type = 3, name = 'pos'}", "{index=1,name=\"pos\",size=2,type=3}",
         through(luaToVertexAttrib, vertexAttribToLua)},
        {"{fontFilePath = 'f.ttf', fontSize = 20.7, glyphs = 3, customGlyphs = 'abc', distanceFieldEnabled = "
         "true, "
         "outlineSize = 2}",
         "{customGlyphs=\"abc\",distanceFieldEnabled=true,fontFilePath=\"f.ttf\",fontSize=20,glyphs=3,"
         "outlineSize=2}",
         through(luaToTTFConfig, ttfConfigToLua)},
        {"{}",
         "{customGlyphs=\"\",distanceFieldEnabled=false,fontFilePath=\"\",fontSize=0,glyphs=1,outlineSize=0}",
         through(luaToTTFConfig, ttfConfigToLua)},
        {"{name = 'run', startIndex = 1, endIndex = 9}", "{endIndex=9,name=\"run\",startIndex=1}",
         through(luaToAnimationInfo, animationInfoToLua)},
        {"{radius = 1, maxSpeed = 'fast', updateFlags = 257}",
         "{collisionQueryRange=12,height=2,maxAcceleration=8,maxSpeed=3.5,obstacleAvoidanceType=3,"
         "pathOptimizationRange=30,queryFilterType=0,radius=1,separationWeight=2,updateFlags=1}",
         through(luaToNavMeshAgentParam, navMeshAgentParamToLua)},
        {"{startPosition = {x = 1, y = 2, z = 3}, endPosition = {z = 6}}",
         "{endPosition={x=0,y=0,z=6},startPosition={x=1,y=2,z=3}}",
         through(luaToOffMeshLinkData, offMeshLinkDataToLua)},
        {"{startPosition = {}, endPosition = 5}", "", through(luaToOffMeshLinkData, offMeshLinkDataToLua)},
        {"{fontName = 'Sans', fontSize = 12, fontAlignmentH = 2, fontAlignmentV = 1, fontFillColor = "
         "0x102030, "
         "fontDimensions = {width = 5, height = 6}, shadowEnabled = true, shadowOpacity = 0.5, "
         "strokeEnabled = true, strokeSize = 3}",
         "{fontAlignmentH=2,fontAlignmentV=1,fontDimensions={height=6,width=5},fontFillColor={b=48,g=32,r=16}"
         ","
         "fontName=\"Sans\",fontSize=12,shadowBlur=1,shadowEnabled=true,shadowOffset={height=5,width=5},"
         "shadowOpacity=0.5,strokeColor={b=255,g=0,r=0},strokeEnabled=true,strokeSize=3}",
         through(luaToFontDefinition, fontDefinitionToLua)},
    };
    for (const RecordCase& c : cases) {
        // The input is fetched from a global so the reader sees a real Lua value at -1.
        run(std::string("input = ") + c.input);
        lua_getglobal(L, "input");
        bool ok = c.readThenWrite(L);
        std::string out;
        // Only a successful read leaves a written value; otherwise `out` stays "", matching the
        // rows that expect failure.
        if (ok) {
            lua_setglobal(L, "w");
            out = eval("dump(w)");
        }
        // Resets the stack whether or not anything was pushed.
        lua_settop(L, baseTop);
        EXPECT_EQ(out, c.output) << c.input;
    }
    run("input, w = nil, nil");

    V3F_C4B_T2F vertex;
    // Nested records read with their own rules: colors missing g, b and a get 0, 0 and 255, as the
    // Color4B reader gives them.
    EXPECT_TRUE(read("{vertices = {x = 1, y = 2, z = 3}, colors = {r = 1}, texCoords = {u = 0.5}}",
                     [&](lua_State* S, int i) { return luaToV3F_C4B_T2F(S, i, &vertex); }));
    EXPECT_EQ(vertex.vertices, Vec3(1, 2, 3));
    EXPECT_EQ(vertex.colors, Color4B(1, 0, 0, 255));
    EXPECT_EQ(vertex.texCoords.u, 0.5f);
    // The read is refused for this mix of nested values.
    EXPECT_FALSE(read("{vertices = {}, colors = 0xFF, texCoords = {}}",
                      [&](lua_State* S, int i) { return luaToV3F_C4B_T2F(S, i, &vertex); }));
}

TEST_F(ConversionTest, ValueReaders) {
    Value v;
    // A table with entries 1..n becomes a VECTOR, numbers become DOUBLE, and a nested table with a
    // text key becomes a map.
    read("{1, 2, {a = true}}", [&](lua_State* S, int i) { return luaToValue(S, i, &v); });
    ASSERT_EQ(v.getType(), Value::Type::VECTOR);
    const ValueVector& vec = v.asValueVector();
    ASSERT_EQ(vec.size(), 3u);
    EXPECT_EQ(vec[0].getType(), Value::Type::DOUBLE);
    EXPECT_EQ(vec[2].asValueMap().at("a").asBool(), true);

    // Without an entry at 1 the table is not a list, so it reads as a MAP whose number key becomes
    // the text "2".
    read("{[2] = 'x'}", [&](lua_State* S, int i) { return luaToValue(S, i, &v); });
    ASSERT_EQ(v.getType(), Value::Type::MAP);
    EXPECT_EQ(v.asValueMap().at("2").asString(), "x");

    ValueMapIntKey intMap;
    // The number key 3 and the text '12' both become integer keys, and the non-numeric 'x' becomes
    // 0.
    read("{[3] = 'c', ['12'] = 1, x = 2}",
         [&](lua_State* S, int i) { return luaToValueMapIntKey(S, i, &intMap); });
    EXPECT_EQ(intMap.size(), 3u);
    EXPECT_EQ(intMap.at(3).asString(), "c");
    EXPECT_EQ(intMap.at(12).asDouble(), 1.0);
    EXPECT_EQ(intMap.at(0).asDouble(), 2.0);

    ValueVector skipped;
    // A function entry is skipped, not stored, so three entries give two values.
    read("{1, print, 'a'}", [&](lua_State* S, int i) { return luaToValueVector(S, i, &skipped); });
    EXPECT_EQ(skipped.size(), 2u);
    EXPECT_FALSE(read("'x'", [&](lua_State* S, int i) { return luaToValueVector(S, i, &skipped); }));
}

TEST_F(ConversionTest, HostileTablesFailInsteadOfExhaustingTheStacks) {
    // One table holds itself at key 1, another at a text key, and the third nests 10000 levels
    // deep.
    run("cyclic = {} cyclic[1] = cyclic cyclicMap = {} cyclicMap.self = cyclicMap");
    run("deep = {} local t = deep for i = 1, 10000 do t[1] = {} t = t[1] end");
    for (const char* expr : {"cyclic", "cyclicMap", "deep"}) {
        ValueVector vec;
        ValueMap map;
        Value v(5);
        __Array* array = nullptr;
        __Dictionary* dict = nullptr;
        // The vector reader fails on the two tables that have an entry 1 to follow. cyclicMap has
        // none, so it reads as an empty vector and succeeds.
        bool arrayPart = std::string(expr) != "cyclicMap";  // a map has no entries 1..n to follow
        EXPECT_EQ(read(expr, [&](lua_State* S, int i) { return luaToValueVector(S, i, &vec); }), !arrayPart)
            << expr;
        EXPECT_FALSE(read(expr, [&](lua_State* S, int i) { return luaToValueMap(S, i, &map); }))
            << expr << map.size();
        // The Value reader reports success but leaves the Value at its starting integer 5.
        EXPECT_TRUE(read(expr, [&](lua_State* S, int i) { return luaToValue(S, i, &v); })) << expr;
        EXPECT_EQ(v.getType(), Value::Type::INTEGER) << expr;  // left unchanged
        // Passes when the array reader fails or yields no array.
        EXPECT_FALSE(read(expr, [&](lua_State* S, int i) { return luaToArray(S, i, &array); }) && array)
            << expr;
        // Only completion is checked for the dictionary reader.
        read(expr, [&](lua_State* S, int i) { return luaToDictionary(S, i, &dict); });
    }
    // A shallow table of hostile numbers reads fine.
    std::vector<int> ints;
    // This reader maps NaN to 0 and +inf to INT32_MAX, unlike luaToInt32, which gives INT32_MIN
    // for both.
    read("{0/0, 1/0, -1e308, 3}", [&](lua_State* S, int i) { return luaToIntVector(S, i, &ints); });
    EXPECT_EQ(ints, (std::vector<int>{0, INT32_MAX, INT32_MIN, 3}));
    cocos2d::PoolManager::getInstance()->drain();
}

TEST_F(ConversionTest, ASparseTableCostsOnlyWhatItHolds) {
    // Its length is 2^29 with 30 entries (the keys 2^29, 2^28, ... 2, 1, put in that order). A hole is never
    // walked to: the counter behind the holes stays 0.
    run(R"(
        asked = 0
        local function sparse(value)
            local t = setmetatable({}, {__index = function() asked = asked + 1 end})
            local k = 2 ^ 29
            while k >= 1 do t[k] = value(k) k = k / 2 end
            assert(#t == 2 ^ 29)
            return t
        end
        numbers = sparse(function(k) return k end)
        points = sparse(function(k) return {x = k, y = 1} end))");
    std::vector<float> floats;
    std::vector<std::string> texts;
    std::vector<Vec2> pointVector;
    ValueVector values;
    __Array* array = nullptr;
    // The keys read in ascending order, so floats[0] comes from key 1 and floats[29] from key 2^29
    // = 536870912.
    EXPECT_TRUE(read("numbers", [&](lua_State* S, int i) { return luaToFloatVector(S, i, &floats); }));
    EXPECT_TRUE(read("numbers", [&](lua_State* S, int i) { return luaToStringVector(S, i, &texts); }));
    EXPECT_TRUE(read("points", [&](lua_State* S, int i) { return luaToVec2Vector(S, i, &pointVector); }));
    EXPECT_TRUE(read("{numbers}", [&](lua_State* S, int i) { return luaToValueVector(S, i, &values); }));
    EXPECT_TRUE(read("numbers", [&](lua_State* S, int i) { return luaToArray(S, i, &array); }));
    // The entries it holds, in order.
    ASSERT_EQ(floats.size(), 30u);
    EXPECT_EQ(floats[0], 1.0f);
    EXPECT_EQ(floats[29], 536870912.0f);
    ASSERT_EQ(texts.size(), 30u);
    // Entry 3 comes from key 2^3, written as the text "8".
    EXPECT_EQ(texts[3], "8");
    ASSERT_EQ(pointVector.size(), 30u);
    // Entry 2 comes from key 4, giving {x = 4, y = 1}.
    EXPECT_EQ(pointVector[2], Vec2(4, 1));
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0].asValueVector().size(), 30u);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->count(), 30);
    // A hole is no point: the array reader refuses the table before it sizes anything by its length.
    Vec2* points = nullptr;
    int count = 0;
    // The failed read leaves the output pointer null.
    EXPECT_FALSE(read("points", [&](lua_State* S, int i) { return luaToVec2Array(S, i, &points, &count); }));
    EXPECT_EQ(points, nullptr);
    // A counter still at 0 proves no absent index was ever looked up through __index.
    EXPECT_EQ(eval("asked"), "0");

    // A short table with a hole is walked index by index as ever, its metatable filling the hole.
    run("holey = setmetatable({1, nil, 3, x = 0}, {__index = function(_, k) return k * 10 end})");
    floats.clear();
    EXPECT_TRUE(read("holey", [&](lua_State* S, int i) { return luaToFloatVector(S, i, &floats); }));
    // The hole at 2 is filled by __index as 2 * 10 = 20, and the text key x is ignored.
    EXPECT_EQ(floats, (std::vector<float>{1, 20, 3}));
    cocos2d::PoolManager::getInstance()->drain();
}

TEST_F(ConversionTest, ValueWriters) {
    ValueVector vec{Value(1), Value(), Value("a")};
    // The empty Value leaves no entry, so "a" is dumped right after 1.
    EXPECT_EQ(written([&] { valueVectorToLua(L, vec); }), "{1,\"a\"}");
    ValueMapIntKey intMap{{7, Value(true)}};
    EXPECT_EQ(written([&] { valueMapIntKeyToLua(L, intMap); }), "{[\"7\"]=true}");
    // Integer map keys come out as text keys.
    run("assert(type(next(w)) == 'string')");
    ValueMap nested{{"list", Value(ValueVector{Value(1.5)})}, {"none", Value()}};
    // The empty Value under "none" leaves no key.
    EXPECT_EQ(written([&] { valueMapToLua(L, nested); }), "{list={1.5}}");
    ValueVector deep{Value(2)};
    for (int i = 0; i < 200; ++i)
        deep = ValueVector{Value(deep)};
    valueVectorToLua(L, deep);  // past the depth cap the nesting ends in nil, never a crash
    lua_pop(L, 1);
}

TEST_F(ConversionTest, EngineContainers) {
    __Array* array = nullptr;
    EXPECT_TRUE(read("{}", [&](lua_State* S, int i) { return luaToArray(S, i, &array); }));
    // An empty table succeeds but yields no array.
    EXPECT_EQ(array, nullptr);
    // A non-null starting pointer shows the reader writes null for an empty table.
    __Dictionary* dict = reinterpret_cast<__Dictionary*>(1);
    EXPECT_TRUE(read("{}", [&](lua_State* S, int i) { return luaToDictionary(S, i, &dict); }));
    EXPECT_EQ(dict, nullptr);

    EXPECT_TRUE(
        read("{'a', 2, true, {x = 1}, {5}}", [&](lua_State* S, int i) { return luaToArray(S, i, &array); }));
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->count(), 5);
    // A table with text keys nested inside becomes a __Dictionary.
    EXPECT_NE(dynamic_cast<__Dictionary*>(array->getObjectAtIndex(3)), nullptr);
    // Objects of classes derived from cc.Ref, also inside a nested table and a dictionary.
    Node* member = Node::create();
    // Pushes the node as a cc.Node object that the script can place in tables.
    objectToLua(L, "cc.Node", member);
    lua_setglobal(L, "member");
    EXPECT_TRUE(read("{member, {member}, {k = member}}",
                     [&](lua_State* S, int i) { return luaToArray(S, i, &array); }));
    ASSERT_EQ(array->count(), 3);
    // The array holds the same node pointer, not a copy.
    EXPECT_EQ(array->getObjectAtIndex(0), member);
    auto* nested = dynamic_cast<__Array*>(array->getObjectAtIndex(1));
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->count(), 1);
    auto* dictionary = dynamic_cast<__Dictionary*>(array->getObjectAtIndex(2));
    ASSERT_NE(dictionary, nullptr);
    EXPECT_EQ(dictionary->objectForKey("k"), member);
    run("member = nil");

    __Array* out = __Array::create();
    out->addObject(__String::create("a"));
    __Array* inner = __Array::create();
    inner->addObject(__String::create("b"));
    out->addObject(inner);
    out->addObject(__Integer::create(3));
    out->addObject(__Bool::create(false));
    Node* node = Node::create();
    out->addObject(node);
    unsigned int refs = node->getReferenceCount();
    std::string dumped = written([&] { arrayToLua(L, out); });
    EXPECT_EQ(dumped, "{\"a\",{\"b\"},3,false,cc.Node}");
    EXPECT_EQ(eval("tolua.type(w[5])"), "cc.Node");
    // The reference count is read before the write and compared after it, so writing the node to
    // Lua takes no extra retain.
    EXPECT_EQ(node->getReferenceCount(), refs);  // no extra retain
    cocos2d::PoolManager::getInstance()->drain();
}

TEST_F(ConversionTest, MapReadersTakeTheirOwnKindsOfKey) {
    // Text pairs: string and number keys, string and number values, as text.
    std::map<std::string, std::string> texts;
    // Boolean and table keys are dropped, as are table values; the number key 2 and value 5 become
    // "2" and "5".
    EXPECT_TRUE(read("{a = 'x', [2] = 5, [true] = 'no', b = {}, [{}] = 'no'}",
                     [&](lua_State* S, int i) { return luaToStringStringMap(S, i, &texts); }));
    EXPECT_EQ(texts, (std::map<std::string, std::string>{{"2", "5"}, {"a", "x"}}));
    // A dictionary takes string keys only: number keys alone give none.
    __Dictionary* dict = nullptr;
    EXPECT_TRUE(
        read("{[5] = 'x', [6] = 'y'}", [&](lua_State* S, int i) { return luaToDictionary(S, i, &dict); }));
    // With only number keys the dictionary reader succeeds but gives no dictionary.
    EXPECT_EQ(dict, nullptr);
    EXPECT_TRUE(
        read("{[5] = 'x', k = 'y'}", [&](lua_State* S, int i) { return luaToDictionary(S, i, &dict); }));
    ASSERT_NE(dict, nullptr);
    EXPECT_EQ(dict->count(), 1u);
    cocos2d::PoolManager::getInstance()->drain();
}

namespace {
// Passes lua_gettop - 1 as the count and returns the reader's success and the number of refs
// collected.
int argsToRefs(lua_State* L) {
    cocos2d::Vector<Ref*> refs;
    bool ok = luaArgsToRefVector(L, lua_gettop(L) - 1, &refs);
    lua_pushboolean(L, ok);
    lua_pushinteger(L, refs.size());
    return 2;
}
int argsToArray(lua_State* L) {
    __Array* array = nullptr;
    bool ok = luaArgsToArray(L, lua_gettop(L) - 1, &array);
    lua_pushboolean(L, ok);
    // -1 when no array was made.
    lua_pushinteger(L, array ? array->count() : -1);
    return 2;
}
}  // namespace

TEST_F(ConversionTest, ArgumentPacks) {
    lua_register(L, "argsToRefs", argsToRefs);
    lua_register(L, "argsToArray", argsToArray);
    Node* node = Node::create();
    objectToLua(L, "cc.Node", node);
    lua_setglobal(L, "node");
    struct Case {
        const char* call;
        const char* result;
    } cases[] = {
        {"argsToRefs(nil, node, {}, 'x', node)", "true 2"},
        {"argsToRefs(nil, node, ScriptHandlerMgr:getInstance())", "false 1"},
        {"argsToRefs(nil)", "false 0"},
        {"argsToArray(nil, 1.9, 'a', {}, node)", "true 3"},
        {"argsToArray(nil, 1, ScriptHandlerMgr:getInstance(), 2)", "false 1"},
    };
    for (const auto& c : cases) {
        run(std::string("a, b = ") + c.call);
        EXPECT_EQ(eval("tostring(a) .. ' ' .. tostring(b)"), c.result) << c.call;
    }
    Vec2* points = nullptr;
    int count = 0;
    // One non-table entry fails the whole read and leaves the pointer null.
    EXPECT_FALSE(read("{{x = 1, y = 2}, 5}",
                      [&](lua_State* S, int i) { return luaToVec2Array(S, i, &points, &count); }));
    EXPECT_EQ(points, nullptr);
    EXPECT_TRUE(read("{{x = 1, y = 2}, {x = 3}}",
                     [&](lua_State* S, int i) { return luaToVec2Array(S, i, &points, &count); }));
    ASSERT_EQ(count, 2);
    // An absent y reads as 0.
    EXPECT_EQ(points[1], Vec2(3, 0));
    // The reader allocates the points with new[], so the caller frees them with delete[].
    delete[] points;
    cocos2d::PoolManager::getInstance()->drain();
}
