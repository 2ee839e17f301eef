// Record readers and writers: each record is a table of its fields, walked by the routines of
// LuaRecordFields; only the forms a table cannot state (colour numbers, the matrix, font and agent defaults)
// have code here.
#include "LuaBasicConversions.h"

#include "LuaNumbers.h"
#include "LuaRecordFields.h"

#include <cstddef>
#include <type_traits>

using namespace cocos2d;
using luacore::Field;
using luacore::fieldsFit;
using luacore::readRecordFields;
using luacore::RecordFields;
using luacore::recordFields;
using luacore::writeRecordFields;
using Kind = luacore::FieldKind;

// A field row of record R: its key, kind and place; the remaining arguments (absent value, absent text,
// nested rows) are optional.
#define FIELD(R, member, key, kind, ...)                                                       \
    Field {                                                                                    \
        key, sizeof(key) - 1, Kind::kind, offsetof(R, member), sizeof(R{}.member), __VA_ARGS__ \
    }

namespace {

// Rows shared by Vec2, Vec3, Vec4 and Quaternion; because they are templates on the record type,
// each instance takes offsetof and sizeof from that type's own members.
template <class T>
constexpr Field kXY[] = {FIELD(T, x, "x", Float), FIELD(T, y, "y", Float)};
template <class T>
constexpr Field kXYZ[] = {FIELD(T, x, "x", Float), FIELD(T, y, "y", Float), FIELD(T, z, "z", Float)};
template <class T>
constexpr Field kXYZW[] = {FIELD(T, x, "x", Float), FIELD(T, y, "y", Float), FIELD(T, z, "z", Float),
                           FIELD(T, w, "w", Float)};
constexpr Field kSize[] = {FIELD(Size, width, "width", Float), FIELD(Size, height, "height", Float)};
// Rect reads and writes as one flat table of x, y, width and height, the first two taken from
// origin and the last two from size, not as nested point and size tables.
constexpr Field kRect[] = {FIELD(Rect, origin.x, "x", Float), FIELD(Rect, origin.y, "y", Float),
                           FIELD(Rect, size.width, "width", Float),
                           FIELD(Rect, size.height, "height", Float)};
constexpr Field kTex2F[] = {FIELD(Tex2F, u, "u", Float), FIELD(Tex2F, v, "v", Float)};
constexpr Field kBlendFunc[] = {FIELD(BlendFunc, src, "src", Uint), FIELD(BlendFunc, dst, "dst", Uint)};
constexpr Field kAffineTransform[] = {
    FIELD(AffineTransform, a, "a", Float),   FIELD(AffineTransform, b, "b", Float),
    FIELD(AffineTransform, c, "c", Float),   FIELD(AffineTransform, d, "d", Float),
    FIELD(AffineTransform, tx, "tx", Float), FIELD(AffineTransform, ty, "ty", Float)};
// Byte rows for the colour tables; the numeric colour form is handled by the readers below, since
// a row can only describe a table.
constexpr Field kColor3B[] = {FIELD(Color3B, r, "r", Byte), FIELD(Color3B, g, "g", Byte),
                              FIELD(Color3B, b, "b", Byte)};
// Alpha alone names an absent value: a table without a reads as 255, fully opaque.
constexpr Field kColor4B[] = {FIELD(Color4B, r, "r", Byte), FIELD(Color4B, g, "g", Byte),
                              FIELD(Color4B, b, "b", Byte), FIELD(Color4B, a, "a", Byte, 255)};
constexpr Field kColor4F[] = {FIELD(Color4F, r, "r", Float), FIELD(Color4F, g, "g", Float),
                              FIELD(Color4F, b, "b", Float), FIELD(Color4F, a, "a", Float)};
constexpr Field kPhysicsMaterial[] = {FIELD(PhysicsMaterial, density, "density", Float),
                                      FIELD(PhysicsMaterial, restitution, "restitution", Float),
                                      FIELD(PhysicsMaterial, friction, "friction", Float)};
constexpr Field kTexParams[] = {
    FIELD(TexParams, minFilter, "minFilter", Uint), FIELD(TexParams, magFilter, "magFilter", Uint),
    FIELD(TexParams, wrapS, "wrapS", Uint), FIELD(TexParams, wrapT, "wrapT", Uint)};
constexpr Field kMeshVertexAttrib[] = {FIELD(MeshVertexAttrib, size, "size", Int),
                                       FIELD(MeshVertexAttrib, type, "type", Uint),
                                       FIELD(MeshVertexAttrib, vertexAttrib, "vertexAttrib", Int),
                                       FIELD(MeshVertexAttrib, attribSizeBytes, "attribSizeBytes", Int)};
constexpr Field kUniform[] = {FIELD(Uniform, location, "location", Int), FIELD(Uniform, size, "size", Int),
                              FIELD(Uniform, type, "type", Uint), FIELD(Uniform, name, "name", Text)};
constexpr Field kVertexAttrib[] = {
    FIELD(VertexAttrib, index, "index", Uint), FIELD(VertexAttrib, size, "size", Int),
    FIELD(VertexAttrib, type, "type", Uint), FIELD(VertexAttrib, name, "name", Text)};
// fontSize is the one IntFloat row, and glyphs names 1 as its absent value.
constexpr Field kTTFConfig[] = {FIELD(TTFConfig, fontFilePath, "fontFilePath", Text),
                                FIELD(TTFConfig, fontSize, "fontSize", IntFloat),
                                FIELD(TTFConfig, glyphs, "glyphs", Int, 1),
                                FIELD(TTFConfig, customGlyphs, "customGlyphs", Text),
                                FIELD(TTFConfig, distanceFieldEnabled, "distanceFieldEnabled", Flag),
                                FIELD(TTFConfig, outlineSize, "outlineSize", Int)};
using cocostudio::timeline::AnimationInfo;
constexpr Field kAnimationInfo[] = {FIELD(AnimationInfo, name, "name", Text),
                                    FIELD(AnimationInfo, startIndex, "startIndex", Int),
                                    FIELD(AnimationInfo, endIndex, "endIndex", Int)};
// Used only by the writer; luaToNavMeshAgentParam reads this record by hand because two of its
// defaults depend on the radius.
constexpr Field kNavMeshAgentParam[] = {
    FIELD(NavMeshAgentParam, radius, "radius", Float),
    FIELD(NavMeshAgentParam, height, "height", Float),
    FIELD(NavMeshAgentParam, maxAcceleration, "maxAcceleration", Float),
    FIELD(NavMeshAgentParam, maxSpeed, "maxSpeed", Float),
    FIELD(NavMeshAgentParam, collisionQueryRange, "collisionQueryRange", Float),
    FIELD(NavMeshAgentParam, pathOptimizationRange, "pathOptimizationRange", Float),
    FIELD(NavMeshAgentParam, separationWeight, "separationWeight", Float),
    FIELD(NavMeshAgentParam, updateFlags, "updateFlags", Byte),
    FIELD(NavMeshAgentParam, obstacleAvoidanceType, "obstacleAvoidanceType", Byte),
    FIELD(NavMeshAgentParam, queryFilterType, "queryFilterType", Byte)};

// Descriptors of the nested records, built at compile time so the Record rows below can point at
// them; Vec3 serves both the vertices and the off-mesh link ends.
constexpr RecordFields kVec3Record = recordFields(kXYZ<Vec3>);
constexpr RecordFields kSizeRecord = recordFields(kSize);
constexpr RecordFields kTex2FRecord = recordFields(kTex2F);
constexpr RecordFields kColor3BRecord = recordFields(kColor3B);
constexpr RecordFields kColor4BRecord = recordFields(kColor4B);

// Each nested part must be a table that reads.
constexpr Field kV3F_C4B_T2F[] = {FIELD(V3F_C4B_T2F, vertices, "vertices", Record, 0, "", &kVec3Record),
                                  FIELD(V3F_C4B_T2F, colors, "colors", Record, 0, "", &kColor4BRecord),
                                  FIELD(V3F_C4B_T2F, texCoords, "texCoords", Record, 0, "", &kTex2FRecord)};
// Both link ends are nested Vec3 tables of x, y and z.
constexpr Field kOffMeshLinkData[] = {
    FIELD(OffMeshLinkData, startPosition, "startPosition", Record, 0, "", &kVec3Record),
    FIELD(OffMeshLinkData, endPosition, "endPosition", Record, 0, "", &kVec3Record)};

// The plain part of a font definition, read before the conditional shadow and stroke fields.
constexpr Field kFontDefinitionHead[] = {FIELD(FontDefinition, _fontName, "fontName", Text, 0, "Arial"),
                                         FIELD(FontDefinition, _fontSize, "fontSize", Int, 32),
                                         FIELD(FontDefinition, _alignment, "fontAlignmentH", Int),
                                         FIELD(FontDefinition, _vertAlignment, "fontAlignmentV", Int)};
// Rows for the writer only: luaToFontDefinition reads the head rows and then the shadow and stroke
// keys by hand, whereas fontDefinitionToLua writes every row here, including the shadow and stroke
// fields when they are disabled.
constexpr Field kFontDefinition[] = {
    FIELD(FontDefinition, _fontName, "fontName", Text),
    FIELD(FontDefinition, _fontSize, "fontSize", Int),
    FIELD(FontDefinition, _alignment, "fontAlignmentH", Int),
    FIELD(FontDefinition, _vertAlignment, "fontAlignmentV", Int),
    FIELD(FontDefinition, _fontFillColor, "fontFillColor", Record, 0, "", &kColor3BRecord),
    FIELD(FontDefinition, _dimensions, "fontDimensions", Record, 0, "", &kSizeRecord),
    FIELD(FontDefinition, _shadow._shadowEnabled, "shadowEnabled", Flag),
    FIELD(FontDefinition, _shadow._shadowOffset, "shadowOffset", Record, 0, "", &kSizeRecord),
    FIELD(FontDefinition, _shadow._shadowBlur, "shadowBlur", Float),
    FIELD(FontDefinition, _shadow._shadowOpacity, "shadowOpacity", Float),
    FIELD(FontDefinition, _stroke._strokeEnabled, "strokeEnabled", Flag),
    FIELD(FontDefinition, _stroke._strokeColor, "strokeColor", Record, 0, "", &kColor3BRecord),
    FIELD(FontDefinition, _stroke._strokeSize, "strokeSize", Float)};

// Compile-time check of the listed row tables: a member whose size no longer matches its row's
// kind stops the build rather than being read or written at the wrong width.
static_assert(fieldsFit(kXY<Vec2>) && fieldsFit(kXYZ<Vec3>) && fieldsFit(kXYZW<Vec4>) &&
                  fieldsFit(kXYZW<Quaternion>) && fieldsFit(kSize) && fieldsFit(kRect) && fieldsFit(kTex2F) &&
                  fieldsFit(kBlendFunc) && fieldsFit(kAffineTransform) && fieldsFit(kColor3B) &&
                  fieldsFit(kColor4B) && fieldsFit(kColor4F) && fieldsFit(kPhysicsMaterial) &&
                  fieldsFit(kTexParams) && fieldsFit(kMeshVertexAttrib) && fieldsFit(kUniform) &&
                  fieldsFit(kVertexAttrib) && fieldsFit(kTTFConfig) && fieldsFit(kAnimationInfo) &&
                  fieldsFit(kNavMeshAgentParam) && fieldsFit(kFontDefinitionHead) &&
                  fieldsFit(kFontDefinition),
              "a field row's kind does not match the size of its field");

// Turns a relative index into an absolute one, because the field walk pushes values and would
// shift a relative index; positive indices and pseudo-indices such as the registry pass through.
// With 5 values on the stack, -2 becomes 4.
int absIndex(lua_State* L, int lo) {
    return lo < 0 && lo > LUA_REGISTRYINDEX ? lua_gettop(L) + lo + 1 : lo;
}

// The stack must reach lo, counted by its magnitude for a relative index, before the type test is
// made.
bool isTableArg(lua_State* L, int lo) {
    return lua_gettop(L) >= (lo < 0 ? -lo : lo) && lua_istable(L, lo);
}

// The reader of every record that is a table of its fields.
template <class R, size_t N>
bool readRecord(lua_State* L, int lo, R* out, const Field (&fields)[N], bool allRequired = false) {
    // offsetof is only defined for standard-layout types, and the rows place every field by
    // offset.
    static_assert(std::is_standard_layout<R>::value, "fields are placed by offset");
    if (!L || !out || !isTableArg(L, lo)) return false;
    // allRequired goes into the descriptor; among the readers here only luaToAffineTransform sets
    // it.
    return readRecordFields(L, absIndex(L, lo), out, recordFields(fields, allRequired));
}

// The writer of every record: a new table of its fields.
template <class R, size_t N>
void writeRecord(lua_State* L, const R& in, const Field (&fields)[N]) {
    static_assert(std::is_standard_layout<R>::value, "fields are placed by offset");
    // A null state pushes nothing; otherwise the single new table is left on top.
    if (L) writeRecordFields(L, &in, recordFields(fields));
}

// A colour number is 0xAARRGGBB (0xRRGGBB for three components); a value that is no number reads as 0.
uint32_t colorNumber(lua_State* L, int lo) {
    // Numeric strings convert too. Truncating through long long and then narrowing to 32 bits
    // keeps the low 32 bits, so 0xFF336699, beyond int range, survives whole, and -1 becomes
    // 0xFFFFFFFF.
    return static_cast<uint32_t>(luacore::saturatingTruncate<long long>(lua_tonumber(L, lo)));
}

// The same depth test as isTableArg without the table test, for the readers that also take a
// number.
bool reaches(lua_State* L, int lo) {
    return lua_gettop(L) >= (lo < 0 ? -lo : lo);
}

}  // namespace

// Readers built on readRecord return false without writing out when the value is not a table or
// when the state or out is null.
bool luaToVec2(lua_State* L, int lo, Vec2* out) {
    return readRecord(L, lo, out, kXY<Vec2>);
}

bool luaToVec3(lua_State* L, int lo, Vec3* out) {
    return readRecord(L, lo, out, kXYZ<Vec3>);
}

bool luaToVec4(lua_State* L, int lo, Vec4* out) {
    return readRecord(L, lo, out, kXYZW<Vec4>);
}

bool luaToQuaternion(lua_State* L, int lo, Quaternion* out) {
    return readRecord(L, lo, out, kXYZW<Quaternion>);
}

bool luaToSize(lua_State* L, int lo, Size* out) {
    return readRecord(L, lo, out, kSize);
}

bool luaToRect(lua_State* L, int lo, Rect* out) {
    return readRecord(L, lo, out, kRect);
}

bool luaToTex2F(lua_State* L, int lo, Tex2F* out) {
    return readRecord(L, lo, out, kTex2F);
}

bool luaToBlendFunc(lua_State* L, int lo, BlendFunc* out) {
    return readRecord(L, lo, out, kBlendFunc);
}

// The one reader that passes allRequired to the field walk.
bool luaToAffineTransform(lua_State* L, int lo, AffineTransform* out) {
    return readRecord(L, lo, out, kAffineTransform, true);
}

// Takes a table of r, g and b or a colour number; any other value reads as the number 0, which is
// black, and the call still returns true.
bool luaToColor3B(lua_State* L, int lo, Color3B* out) {
    if (!L || !out || !reaches(L, lo)) return false;
    if (lua_istable(L, lo)) return readRecordFields(L, absIndex(L, lo), out, recordFields(kColor3B));
    uint32_t c = colorNumber(L, lo);
    // Each byte cast keeps the low 8 bits of its shift, so bits 24 and up, an alpha, are dropped.
    // 0x336699 gives r 0x33, g 0x66 and b 0x99.
    out->r = static_cast<GLubyte>(c >> 16);
    out->g = static_cast<GLubyte>(c >> 8);
    out->b = static_cast<GLubyte>(c);
    return true;
}

bool luaToColor4B(lua_State* L, int lo, Color4B* out) {
    if (!L || !out || !reaches(L, lo)) return false;
    if (lua_istable(L, lo)) return readRecordFields(L, absIndex(L, lo), out, recordFields(kColor4B));
    uint32_t c = colorNumber(L, lo);
    // Alpha is the top byte, so a six-digit 0xRRGGBB number gives alpha 0: 0x336699 reads as a
    // fully transparent colour, and 0xFF336699 as the opaque one.
    out->a = static_cast<GLubyte>(c >> 24);
    out->r = static_cast<GLubyte>(c >> 16);
    out->g = static_cast<GLubyte>(c >> 8);
    out->b = static_cast<GLubyte>(c);
    return true;
}

bool luaToColor4F(lua_State* L, int lo, Color4F* out) {
    if (!L || !out || !reaches(L, lo)) return false;
    if (lua_istable(L, lo)) return readRecordFields(L, absIndex(L, lo), out, recordFields(kColor4F));
    // The byte values, not scaled to 0-1: scripts rely on it.
    uint32_t c = colorNumber(L, lo);
    // The mask is needed here because a float cast, unlike the byte casts above, would keep the
    // higher bits; 0x80FF0000 gives a 128 and r 255.
    out->a = static_cast<float>((c >> 24) & 0xFF);
    out->r = static_cast<float>((c >> 16) & 0xFF);
    out->g = static_cast<float>((c >> 8) & 0xFF);
    out->b = static_cast<float>(c & 0xFF);
    return true;
}

// Reads a flat array of 16 numbers, key i+1 into m[i], which is the layout mat4ToLua writes.
bool luaToMat4(lua_State* L, int lo, Mat4* out) {
    if (!L || !out || !isTableArg(L, lo)) return false;
    const int t = absIndex(L, lo);
    // Any other length, such as 15 or 17, fails before out is touched.
    if (lua_objlen(L, t) != 16) return false;
    for (int i = 0; i < 16; ++i) {
        lua_pushinteger(L, i + 1);
        lua_gettable(L, t);
        // A missing or non-numeric entry becomes 0 instead of failing; lua_isnumber also passes
        // numeric strings.
        out->m[i] = lua_isnumber(L, -1) ? luacore::saturatingFloat(lua_tonumber(L, -1)) : 0.0f;
        lua_pop(L, 1);
    }
    return true;
}

bool luaToPhysicsMaterial(lua_State* L, int lo, PhysicsMaterial* out) {
    return readRecord(L, lo, out, kPhysicsMaterial);
}

bool luaToTexParams(lua_State* L, int lo, TexParams* out) {
    return readRecord(L, lo, out, kTexParams);
}

bool luaToMeshVertexAttrib(lua_State* L, int lo, MeshVertexAttrib* out) {
    return readRecord(L, lo, out, kMeshVertexAttrib);
}

bool luaToUniform(lua_State* L, int lo, Uniform* out) {
    return readRecord(L, lo, out, kUniform);
}

bool luaToVertexAttrib(lua_State* L, int lo, VertexAttrib* out) {
    return readRecord(L, lo, out, kVertexAttrib);
}

bool luaToV3F_C4B_T2F(lua_State* L, int lo, V3F_C4B_T2F* out) {
    return readRecord(L, lo, out, kV3F_C4B_T2F);
}

bool luaToTTFConfig(lua_State* L, int lo, TTFConfig* out) {
    return readRecord(L, lo, out, kTTFConfig);
}

bool luaToFontDefinition(lua_State* L, int lo, FontDefinition* out) {
    if (!L || !out || !isTableArg(L, lo)) return false;
    const int t = absIndex(L, lo);
    // The flags and fill colour are reset first, so a table that omits them gives no shadow, no
    // stroke and a white fill, whatever out held before.
    out->_shadow._shadowEnabled = false;
    out->_stroke._strokeEnabled = false;
    out->_fontFillColor = Color3B::WHITE;
    // The head rows supply Arial and 32 for an absent name and size; the result is not checked, so
    // any table makes the call return true.
    readRecordFields(L, t, out, recordFields(kFontDefinitionHead));
    // Each reader runs only when its key is present.
    auto present = [&](const char* key, auto&& read) {
        // Pushes the field, hands the reader its absolute index and pops it again, so the stack
        // stays balanced.
        lua_getfield(L, t, key);
        if (!lua_isnil(L, -1)) read(lua_gettop(L));
        lua_pop(L, 1);
    };
    // The results are ignored: a fontDimensions that is not a table leaves _dimensions as out held
    // it.
    present("fontFillColor", [&](int i) { luaToColor3B(L, i, &out->_fontFillColor); });
    present("fontDimensions", [&](int i) { luaToSize(L, i, &out->_dimensions); });
    // Turning the shadow on resets the offset to 5x5, the blur to 1 and the opacity to 1, and the
    // three keys that follow may then override those; they are read even when shadowEnabled is
    // false or absent.
    present("shadowEnabled", [&](int i) {
        out->_shadow._shadowEnabled = lua_toboolean(L, i) != 0;
        if (out->_shadow._shadowEnabled) {
            out->_shadow._shadowOffset = Size(5, 5);
            out->_shadow._shadowBlur = 1;
            out->_shadow._shadowOpacity = 1;
        }
    });
    present("shadowOffset", [&](int i) { luaToSize(L, i, &out->_shadow._shadowOffset); });
    present("shadowBlur",
            [&](int i) { out->_shadow._shadowBlur = luacore::saturatingFloat(lua_tonumber(L, i)); });
    present("shadowOpacity",
            [&](int i) { out->_shadow._shadowOpacity = luacore::saturatingFloat(lua_tonumber(L, i)); });
    // Unlike the shadow keys, strokeColor and strokeSize are read only when strokeEnabled is
    // truthy; blue and size 1 are then the defaults they may override.
    lua_getfield(L, t, "strokeEnabled");
    const bool stroke = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    if (stroke) {
        out->_stroke._strokeEnabled = true;
        out->_stroke._strokeSize = 1;
        out->_stroke._strokeColor = Color3B::BLUE;
        present("strokeColor", [&](int i) { luaToColor3B(L, i, &out->_stroke._strokeColor); });
        present("strokeSize",
                [&](int i) { out->_stroke._strokeSize = luacore::saturatingFloat(lua_tonumber(L, i)); });
    }
    return true;
}

bool luaToAnimationInfo(lua_State* L, int lo, AnimationInfo* out) {
    return readRecord(L, lo, out, kAnimationInfo);
}

// Every field takes its default unless it holds a number; the two ranges follow the radius just read.
bool luaToNavMeshAgentParam(lua_State* L, int lo, NavMeshAgentParam* out) {
    if (!L || !out || !isTableArg(L, lo)) return false;
    const int t = absIndex(L, lo);
    auto number = [&](const char* key, double def) {
        lua_getfield(L, t, key);
        // lua_type demands a real number, so a numeric string takes the default here, unlike in
        // luaToMat4.
        double d = lua_type(L, -1) == LUA_TNUMBER ? lua_tonumber(L, -1) : def;
        lua_pop(L, 1);
        return d;
    };
    // Truncates and keeps the low 8 bits: 256 reads as 0 and -1 as 255.
    auto byte = [](double d) {
        return static_cast<unsigned char>(luacore::saturatingTruncate<long long>(d) & 0xFF);
    };
    out->radius = static_cast<float>(number("radius", 0.6));
    out->height = static_cast<float>(number("height", 2.0));
    out->maxAcceleration = static_cast<float>(number("maxAcceleration", 8.0));
    out->maxSpeed = static_cast<float>(number("maxSpeed", 3.5));
    // Both defaults scale the float radius already stored: radius 1 gives 12 and 30, and an absent
    // radius of 0.6 gives about 7.2 and 18.
    out->collisionQueryRange = static_cast<float>(number("collisionQueryRange", 12.0 * out->radius));
    out->pathOptimizationRange = static_cast<float>(number("pathOptimizationRange", 30.0 * out->radius));
    out->separationWeight = static_cast<float>(number("separationWeight", 2.0));
    out->updateFlags = byte(number("updateFlags", 27));
    out->obstacleAvoidanceType = byte(number("obstacleAvoidanceType", 3));
    out->queryFilterType = byte(number("queryFilterType", 0));
    return true;
}

bool luaToOffMeshLinkData(lua_State* L, int lo, OffMeshLinkData* out) {
    return readRecord(L, lo, out, kOffMeshLinkData);
}

// Each writer pushes one new table built from its rows; only mat4ToLua and physicsContactDataToLua
// build theirs by hand.
void vec2ToLua(lua_State* L, const Vec2& v) {
    writeRecord(L, v, kXY<Vec2>);
}

void vec3ToLua(lua_State* L, const Vec3& v) {
    writeRecord(L, v, kXYZ<Vec3>);
}

void vec4ToLua(lua_State* L, const Vec4& v) {
    writeRecord(L, v, kXYZW<Vec4>);
}

void quaternionToLua(lua_State* L, const Quaternion& q) {
    writeRecord(L, q, kXYZW<Quaternion>);
}

void sizeToLua(lua_State* L, const Size& s) {
    writeRecord(L, s, kSize);
}

void rectToLua(lua_State* L, const Rect& r) {
    writeRecord(L, r, kRect);
}

void color3BToLua(lua_State* L, const Color3B& c) {
    writeRecord(L, c, kColor3B);
}

void color4BToLua(lua_State* L, const Color4B& c) {
    writeRecord(L, c, kColor4B);
}

void color4FToLua(lua_State* L, const Color4F& c) {
    writeRecord(L, c, kColor4F);
}

void affineTransformToLua(lua_State* L, const AffineTransform& t) {
    writeRecord(L, t, kAffineTransform);
}

void blendFuncToLua(lua_State* L, const BlendFunc& f) {
    writeRecord(L, f, kBlendFunc);
}

// lua_rawseti pops each number into the new table, which stays on top.
void mat4ToLua(lua_State* L, const Mat4& m) {
    if (!L) return;
    lua_createtable(L, 16, 0);
    for (int i = 0; i < 16; ++i) {
        lua_pushnumber(L, m.m[i]);
        lua_rawseti(L, -2, i + 1);
    }
}

void physicsMaterialToLua(lua_State* L, const PhysicsMaterial& m) {
    writeRecord(L, m, kPhysicsMaterial);
}

void texParamsToLua(lua_State* L, const TexParams& p) {
    writeRecord(L, p, kTexParams);
}

void meshVertexAttribToLua(lua_State* L, const MeshVertexAttrib& a) {
    writeRecord(L, a, kMeshVertexAttrib);
}

void uniformToLua(lua_State* L, const Uniform& u) {
    writeRecord(L, u, kUniform);
}

void vertexAttribToLua(lua_State* L, const VertexAttrib& a) {
    writeRecord(L, a, kVertexAttrib);
}

void ttfConfigToLua(lua_State* L, const TTFConfig& c) {
    writeRecord(L, c, kTTFConfig);
}

void fontDefinitionToLua(lua_State* L, const FontDefinition& d) {
    writeRecord(L, d, kFontDefinition);
}

void physicsContactDataToLua(lua_State* L, const PhysicsContactData* data) {
    if (!L) return;
    // The result table is pushed before the null test, so every call with a state pushes one
    // table, empty for null data.
    lua_newtable(L);
    if (!data) return;
    // count is clamped to 0..POINT_MAX, so a negative count writes an empty points list and a
    // larger one stops at POINT_MAX entries.
    const int count = data->count < 0                               ? 0
                      : data->count > PhysicsContactData::POINT_MAX ? PhysicsContactData::POINT_MAX
                                                                    : data->count;
    // Key and value are pushed above the result, which is why lua_rawset addresses it at -3.
    lua_pushliteral(L, "points");
    lua_createtable(L, count, 0);
    for (int i = 0; i < count; ++i) {
        vec2ToLua(L, data->points[i]);
        lua_rawseti(L, -2, i + 1);
    }
    lua_rawset(L, -3);
    lua_pushliteral(L, "normal");
    vec2ToLua(L, data->normal);
    lua_rawset(L, -3);
    // POINT_MAX travels with each contact, next to the points and the normal.
    lua_pushliteral(L, "POINT_MAX");
    lua_pushnumber(L, PhysicsContactData::POINT_MAX);
    lua_rawset(L, -3);
}

void animationInfoToLua(lua_State* L, const AnimationInfo& info) {
    writeRecord(L, info, kAnimationInfo);
}

void navMeshAgentParamToLua(lua_State* L, const NavMeshAgentParam& p) {
    writeRecord(L, p, kNavMeshAgentParam);
}

// The two ends come out as nested tables through the Record rows.
void offMeshLinkDataToLua(lua_State* L, const OffMeshLinkData& d) {
    writeRecord(L, d, kOffMeshLinkData);
}

#undef FIELD
