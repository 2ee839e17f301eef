// Scalar and record conversions between Lua values and engine values.
#include "LuaBasicConversions.h"

#include "LuaNumbers.h"

#include <climits>
#include <cmath>

using namespace cocos2d;

namespace {

int absIndex(lua_State* L, int lo) {
    return lo < 0 && lo > LUA_REGISTRYINDEX ? lua_gettop(L) + lo + 1 : lo;
}

bool reaches(lua_State* L, int lo) {
    return lua_gettop(L) >= (lo < 0 ? -lo : lo);
}

bool isNumberArg(lua_State* L, int lo) {
    return reaches(L, lo) && lua_isnumber(L, lo);
}

bool isTableArg(lua_State* L, int lo) {
    return reaches(L, lo) && lua_istable(L, lo);
}

// Pushes t[key] (metatables apply) for a table at an absolute index.
void pushField(lua_State* L, int t, const char* key) {
    lua_pushstring(L, key);
    lua_gettable(L, t);
}

bool hasField(lua_State* L, int t, const char* key) {
    pushField(L, t, key);
    bool present = !lua_isnil(L, -1);
    lua_pop(L, 1);
    return present;
}

double numberField(lua_State* L, int t, const char* key) {
    pushField(L, t, key);
    double d = lua_tonumber(L, -1);
    lua_pop(L, 1);
    return d;
}

float floatField(lua_State* L, int t, const char* key) {
    return static_cast<float>(numberField(L, t, key));
}

int intField(lua_State* L, int t, const char* key) {
    return luacore::saturatingTruncate<int>(numberField(L, t, key));
}

// Integers narrowed as the engine's unsigned fields take them: the low 32 bits.
unsigned int uintField(lua_State* L, int t, const char* key) {
    return static_cast<unsigned int>(luacore::saturatingTruncate<long long>(numberField(L, t, key)));
}

std::string stringField(lua_State* L, int t, const char* key, const char* def) {
    pushField(L, t, key);
    std::string out = def;
    if (lua_type(L, -1) == LUA_TSTRING || lua_type(L, -1) == LUA_TNUMBER) {
        size_t len = 0;
        lua_pushvalue(L, -1);  // converting a copy keeps number keys of a walk intact
        const char* s = lua_tolstring(L, -1, &len);
        out.assign(s, len);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return out;
}

int int32OrMin(double d) {
    if (!(d >= static_cast<double>(INT_MIN) && d < 2147483648.0)) return INT_MIN;
    return static_cast<int>(d);
}

long long low64(double d) {
    return luacore::saturatingTruncate<long long>(d);
}

GLubyte byteOf(double d) {
    return static_cast<GLubyte>(low64(d) & 0xFF);
}

// Color readers: a number is 0xAARRGGBB (0xRRGGBB for three components).
uint32_t colorNumber(lua_State* L, int lo) {
    return static_cast<uint32_t>(low64(lua_tonumber(L, lo)));
}

// Runs the table readers with the index made absolute; false when the argument is no table.
template <class F>
bool readTable(lua_State* L, int lo, F&& read) {
    if (!L || !isTableArg(L, lo)) return false;
    return read(absIndex(L, lo));
}

// Every numeric reader: a number (or numeric string) at `lo`, converted by its own rule.
template <class T, class Convert>
bool readNumber(lua_State* L, int lo, T* out, Convert convert) {
    if (!L || !out || !isNumberArg(L, lo)) return false;
    *out = static_cast<T>(convert(lua_tonumber(L, lo)));
    return true;
}

}  // namespace

bool luaToBoolean(lua_State* L, int lo, bool* out) {
    if (!L || !out || !reaches(L, lo)) return false;
    if (!lua_isboolean(L, lo) && !lua_isnil(L, lo)) return false;
    *out = lua_toboolean(L, lo) != 0;
    return true;
}

bool luaToInt32(lua_State* L, int lo, int* out) {
    return readNumber(L, lo, out, [](double n) { return int32OrMin(n); });
}

bool luaToLong(lua_State* L, int lo, long* out) {
    return readNumber(L, lo, out, [](double n) { return int32OrMin(n); });
}

bool luaToSsize(lua_State* L, int lo, ssize_t* out) {
    return readNumber(L, lo, out, [](double n) { return int32OrMin(n); });
}

bool luaToInt64(lua_State* L, int lo, long long* out) {
    return readNumber(L, lo, out, [](double n) { return low64(n); });
}

bool luaToUint32(lua_State* L, int lo, unsigned int* out) {
    return readNumber(L, lo, out, [](double n) { return static_cast<unsigned int>(low64(n)); });
}

bool luaToSizeT(lua_State* L, int lo, size_t* out) {
    return readNumber(L, lo, out, [](double n) { return static_cast<uint32_t>(low64(n)); });
}

bool luaToUint16(lua_State* L, int lo, uint16_t* out) {
    return readNumber(L, lo, out, [](double n) { return static_cast<uint16_t>(low64(n) & 0xFF); });
}

bool luaToUshort(lua_State* L, int lo, unsigned short* out) {
    return readNumber(L, lo, out, [](double n) { return static_cast<unsigned short>(low64(n) & 0xFFFF); });
}

bool luaToNumber(lua_State* L, int lo, double* out) {
    return readNumber(L, lo, out, [](double n) { return n; });
}

bool luaToString(lua_State* L, int lo, std::string* out) {
    if (!L || !out || !reaches(L, lo)) return false;
    int t = lua_type(L, lo);
    if (t == LUA_TNIL) {
        out->clear();
        return true;
    }
    if (t != LUA_TSTRING && t != LUA_TNUMBER) return false;
    lua_pushvalue(L, lo);  // a number slot converted in place would break a lua_next walk
    size_t len = 0;
    const char* s = lua_tolstring(L, -1, &len);
    out->assign(s, len);
    lua_pop(L, 1);
    return true;
}

bool luaToCStringOrEmpty(lua_State* L, int lo, std::string* out) {
    if (!L || !out || !reaches(L, lo)) return false;
    if (lua_isnil(L, lo)) {
        out->clear();
        return true;
    }
    if (lua_type(L, lo) != LUA_TSTRING) return false;
    size_t len = 0;
    const char* s = lua_tolstring(L, lo, &len);
    out->assign(s, len);
    return true;
}

bool luaToVec2(lua_State* L, int lo, Vec2* out) {
    return out && readTable(L, lo, [&](int t) {
               out->x = floatField(L, t, "x");
               out->y = floatField(L, t, "y");
               return true;
           });
}

bool luaToVec3(lua_State* L, int lo, Vec3* out) {
    return out && readTable(L, lo, [&](int t) {
               out->x = floatField(L, t, "x");
               out->y = floatField(L, t, "y");
               out->z = floatField(L, t, "z");
               return true;
           });
}

bool luaToVec4(lua_State* L, int lo, Vec4* out) {
    return out && readTable(L, lo, [&](int t) {
               out->x = floatField(L, t, "x");
               out->y = floatField(L, t, "y");
               out->z = floatField(L, t, "z");
               out->w = floatField(L, t, "w");
               return true;
           });
}

bool luaToQuaternion(lua_State* L, int lo, Quaternion* out) {
    return out && readTable(L, lo, [&](int t) {
               out->x = floatField(L, t, "x");
               out->y = floatField(L, t, "y");
               out->z = floatField(L, t, "z");
               out->w = floatField(L, t, "w");
               return true;
           });
}

bool luaToSize(lua_State* L, int lo, Size* out) {
    return out && readTable(L, lo, [&](int t) {
               out->width = floatField(L, t, "width");
               out->height = floatField(L, t, "height");
               return true;
           });
}

bool luaToRect(lua_State* L, int lo, Rect* out) {
    return out && readTable(L, lo, [&](int t) {
               out->origin.x = floatField(L, t, "x");
               out->origin.y = floatField(L, t, "y");
               out->size.width = floatField(L, t, "width");
               out->size.height = floatField(L, t, "height");
               return true;
           });
}

bool luaToTex2F(lua_State* L, int lo, Tex2F* out) {
    return out && readTable(L, lo, [&](int t) {
               out->u = floatField(L, t, "u");
               out->v = floatField(L, t, "v");
               return true;
           });
}

bool luaToBlendFunc(lua_State* L, int lo, BlendFunc* out) {
    return out && readTable(L, lo, [&](int t) {
               out->src = uintField(L, t, "src");
               out->dst = uintField(L, t, "dst");
               return true;
           });
}

bool luaToAffineTransform(lua_State* L, int lo, AffineTransform* out) {
    return out && readTable(L, lo, [&](int t) {
               struct Key {
                   const char* name;
                   float* field;
               } keys[] = {{"a", &out->a}, {"b", &out->b},   {"c", &out->c},
                           {"d", &out->d}, {"tx", &out->tx}, {"ty", &out->ty}};
               for (const Key& k : keys) {
                   if (!hasField(L, t, k.name)) return false;
                   *k.field = floatField(L, t, k.name);
               }
               return true;
           });
}

bool luaToColor3B(lua_State* L, int lo, Color3B* out) {
    if (!L || !out || !reaches(L, lo)) return false;
    if (lua_istable(L, lo)) {
        int t = absIndex(L, lo);
        out->r = byteOf(numberField(L, t, "r"));
        out->g = byteOf(numberField(L, t, "g"));
        out->b = byteOf(numberField(L, t, "b"));
        return true;
    }
    uint32_t c = colorNumber(L, lo);
    out->r = static_cast<GLubyte>(c >> 16);
    out->g = static_cast<GLubyte>(c >> 8);
    out->b = static_cast<GLubyte>(c);
    return true;
}

bool luaToColor4B(lua_State* L, int lo, Color4B* out) {
    if (!L || !out || !reaches(L, lo)) return false;
    if (lua_istable(L, lo)) {
        int t = absIndex(L, lo);
        out->r = byteOf(numberField(L, t, "r"));
        out->g = byteOf(numberField(L, t, "g"));
        out->b = byteOf(numberField(L, t, "b"));
        out->a = hasField(L, t, "a") ? byteOf(numberField(L, t, "a")) : 255;
        return true;
    }
    uint32_t c = colorNumber(L, lo);
    out->a = static_cast<GLubyte>(c >> 24);
    out->r = static_cast<GLubyte>(c >> 16);
    out->g = static_cast<GLubyte>(c >> 8);
    out->b = static_cast<GLubyte>(c);
    return true;
}

bool luaToColor4F(lua_State* L, int lo, Color4F* out) {
    if (!L || !out || !reaches(L, lo)) return false;
    if (lua_istable(L, lo)) {
        int t = absIndex(L, lo);
        out->r = floatField(L, t, "r");
        out->g = floatField(L, t, "g");
        out->b = floatField(L, t, "b");
        out->a = floatField(L, t, "a");
        return true;
    }
    // The byte values, not scaled to 0-1: scripts rely on it.
    uint32_t c = colorNumber(L, lo);
    out->a = static_cast<float>((c >> 24) & 0xFF);
    out->r = static_cast<float>((c >> 16) & 0xFF);
    out->g = static_cast<float>((c >> 8) & 0xFF);
    out->b = static_cast<float>(c & 0xFF);
    return true;
}

bool luaToMat4(lua_State* L, int lo, Mat4* out) {
    return out && readTable(L, lo, [&](int t) {
               if (lua_objlen(L, t) != 16) return false;
               for (int i = 0; i < 16; ++i) {
                   lua_pushinteger(L, i + 1);
                   lua_gettable(L, t);
                   out->m[i] = lua_isnumber(L, -1) ? static_cast<float>(lua_tonumber(L, -1)) : 0.0f;
                   lua_pop(L, 1);
               }
               return true;
           });
}

bool luaToPhysicsMaterial(lua_State* L, int lo, PhysicsMaterial* out) {
    return out && readTable(L, lo, [&](int t) {
               out->density = floatField(L, t, "density");
               out->restitution = floatField(L, t, "restitution");
               out->friction = floatField(L, t, "friction");
               return true;
           });
}

bool luaToTexParams(lua_State* L, int lo, TexParams* out) {
    return out && readTable(L, lo, [&](int t) {
               out->minFilter = uintField(L, t, "minFilter");
               out->magFilter = uintField(L, t, "magFilter");
               out->wrapS = uintField(L, t, "wrapS");
               out->wrapT = uintField(L, t, "wrapT");
               return true;
           });
}

bool luaToMeshVertexAttrib(lua_State* L, int lo, MeshVertexAttrib* out) {
    return out && readTable(L, lo, [&](int t) {
               out->size = intField(L, t, "size");
               out->type = uintField(L, t, "type");
               out->vertexAttrib = intField(L, t, "vertexAttrib");
               out->attribSizeBytes = intField(L, t, "attribSizeBytes");
               return true;
           });
}

bool luaToUniform(lua_State* L, int lo, Uniform* out) {
    return out && readTable(L, lo, [&](int t) {
               out->location = intField(L, t, "location");
               out->size = intField(L, t, "size");
               out->type = uintField(L, t, "type");
               out->name = stringField(L, t, "name", "");
               return true;
           });
}

bool luaToVertexAttrib(lua_State* L, int lo, VertexAttrib* out) {
    return out && readTable(L, lo, [&](int t) {
               out->index = uintField(L, t, "index");
               out->size = intField(L, t, "size");
               out->type = uintField(L, t, "type");
               out->name = stringField(L, t, "name", "");
               return true;
           });
}

bool luaToV3F_C4B_T2F(lua_State* L, int lo, V3F_C4B_T2F* out) {
    return out && readTable(L, lo, [&](int t) {
               pushField(L, t, "vertices");
               bool ok = lua_istable(L, -1) && luaToVec3(L, -1, &out->vertices);
               lua_pop(L, 1);
               if (!ok) return false;
               pushField(L, t, "colors");
               ok = lua_istable(L, -1) && luaToColor4B(L, -1, &out->colors);
               lua_pop(L, 1);
               if (!ok) return false;
               pushField(L, t, "texCoords");
               ok = lua_istable(L, -1) && luaToTex2F(L, -1, &out->texCoords);
               lua_pop(L, 1);
               return ok;
           });
}

bool luaToTTFConfig(lua_State* L, int lo, TTFConfig* out) {
    return out && readTable(L, lo, [&](int t) {
               out->fontFilePath = stringField(L, t, "fontFilePath", "");
               out->fontSize =
                   static_cast<float>(hasField(L, t, "fontSize") ? intField(L, t, "fontSize") : 0);
               out->glyphs =
                   static_cast<GlyphCollection>(hasField(L, t, "glyphs") ? intField(L, t, "glyphs") : 1);
               out->customGlyphs = stringField(L, t, "customGlyphs", "");
               pushField(L, t, "distanceFieldEnabled");
               out->distanceFieldEnabled = lua_isboolean(L, -1) && lua_toboolean(L, -1);
               lua_pop(L, 1);
               out->outlineSize = hasField(L, t, "outlineSize") ? intField(L, t, "outlineSize") : 0;
               return true;
           });
}

bool luaToFontDefinition(lua_State* L, int lo, FontDefinition* out) {
    return out && readTable(L, lo, [&](int t) {
               out->_shadow._shadowEnabled = false;
               out->_stroke._strokeEnabled = false;
               out->_fontFillColor = Color3B::WHITE;
               out->_fontName = stringField(L, t, "fontName", "Arial");
               out->_fontSize = hasField(L, t, "fontSize") ? intField(L, t, "fontSize") : 32;
               out->_alignment = static_cast<TextHAlignment>(intField(L, t, "fontAlignmentH"));
               out->_vertAlignment = static_cast<TextVAlignment>(intField(L, t, "fontAlignmentV"));
               auto readPresent = [&](const char* key, auto&& reader) {
                   pushField(L, t, key);
                   if (!lua_isnil(L, -1)) reader(-1);
                   lua_pop(L, 1);
               };
               readPresent("fontFillColor", [&](int i) { luaToColor3B(L, i, &out->_fontFillColor); });
               readPresent("fontDimensions", [&](int i) { luaToSize(L, i, &out->_dimensions); });
               readPresent("shadowEnabled", [&](int i) {
                   out->_shadow._shadowEnabled = lua_toboolean(L, i) != 0;
                   if (out->_shadow._shadowEnabled) {
                       out->_shadow._shadowOffset = Size(5, 5);
                       out->_shadow._shadowBlur = 1;
                       out->_shadow._shadowOpacity = 1;
                   }
               });
               readPresent("shadowOffset", [&](int i) { luaToSize(L, i, &out->_shadow._shadowOffset); });
               readPresent("shadowBlur",
                           [&](int i) { out->_shadow._shadowBlur = static_cast<float>(lua_tonumber(L, i)); });
               readPresent("shadowOpacity", [&](int i) {
                   out->_shadow._shadowOpacity = static_cast<float>(lua_tonumber(L, i));
               });
               pushField(L, t, "strokeEnabled");
               bool stroke = lua_toboolean(L, -1) != 0;
               lua_pop(L, 1);
               if (stroke) {
                   out->_stroke._strokeEnabled = true;
                   out->_stroke._strokeSize = 1;
                   out->_stroke._strokeColor = Color3B::BLUE;
                   readPresent("strokeColor", [&](int i) { luaToColor3B(L, i, &out->_stroke._strokeColor); });
                   readPresent("strokeSize", [&](int i) {
                       out->_stroke._strokeSize = static_cast<float>(lua_tonumber(L, i));
                   });
               }
               return true;
           });
}

bool luaToAnimationInfo(lua_State* L, int lo, cocostudio::timeline::AnimationInfo* out) {
    return out && readTable(L, lo, [&](int t) {
               out->name = stringField(L, t, "name", "");
               out->startIndex = intField(L, t, "startIndex");
               out->endIndex = intField(L, t, "endIndex");
               return true;
           });
}

bool luaToNavMeshAgentParam(lua_State* L, int lo, NavMeshAgentParam* out) {
    return out && readTable(L, lo, [&](int t) {
               auto num = [&](const char* key, double def) {
                   pushField(L, t, key);
                   double d = lua_type(L, -1) == LUA_TNUMBER ? lua_tonumber(L, -1) : def;
                   lua_pop(L, 1);
                   return d;
               };
               out->radius = static_cast<float>(num("radius", 0.6));
               out->height = static_cast<float>(num("height", 2.0));
               out->maxAcceleration = static_cast<float>(num("maxAcceleration", 8.0));
               out->maxSpeed = static_cast<float>(num("maxSpeed", 3.5));
               out->collisionQueryRange = static_cast<float>(num("collisionQueryRange", 12.0 * out->radius));
               out->pathOptimizationRange =
                   static_cast<float>(num("pathOptimizationRange", 30.0 * out->radius));
               out->separationWeight = static_cast<float>(num("separationWeight", 2.0));
               out->updateFlags = byteOf(num("updateFlags", 27));
               out->obstacleAvoidanceType = byteOf(num("obstacleAvoidanceType", 3));
               out->queryFilterType = byteOf(num("queryFilterType", 0));
               return true;
           });
}

bool luaToOffMeshLinkData(lua_State* L, int lo, OffMeshLinkData* out) {
    return out && readTable(L, lo, [&](int t) {
               pushField(L, t, "startPosition");
               bool ok = luaToVec3(L, -1, &out->startPosition);
               lua_pop(L, 1);
               if (!ok) return false;
               pushField(L, t, "endPosition");
               ok = luaToVec3(L, -1, &out->endPosition);
               lua_pop(L, 1);
               return ok;
           });
}

// ---- writers ----

namespace {
void setNumber(lua_State* L, const char* key, double v) {
    lua_pushstring(L, key);
    lua_pushnumber(L, v);
    lua_rawset(L, -3);
}
void setString(lua_State* L, const char* key, const std::string& v) {
    lua_pushstring(L, key);
    lua_pushlstring(L, v.data(), v.size());
    lua_rawset(L, -3);
}
void setBoolean(lua_State* L, const char* key, bool v) {
    lua_pushstring(L, key);
    lua_pushboolean(L, v);
    lua_rawset(L, -3);
}
// Pushes the value made by `write` under key into the table on top.
template <class F>
void setNested(lua_State* L, const char* key, F&& write) {
    lua_pushstring(L, key);
    write();
    lua_rawset(L, -3);
}
}  // namespace

void vec2ToLua(lua_State* L, const Vec2& v) {
    if (!L) return;
    lua_newtable(L);
    setNumber(L, "x", v.x);
    setNumber(L, "y", v.y);
}

void vec3ToLua(lua_State* L, const Vec3& v) {
    if (!L) return;
    lua_newtable(L);
    setNumber(L, "x", v.x);
    setNumber(L, "y", v.y);
    setNumber(L, "z", v.z);
}

void vec4ToLua(lua_State* L, const Vec4& v) {
    if (!L) return;
    lua_newtable(L);
    setNumber(L, "x", v.x);
    setNumber(L, "y", v.y);
    setNumber(L, "z", v.z);
    setNumber(L, "w", v.w);
}

void quaternionToLua(lua_State* L, const Quaternion& q) {
    if (!L) return;
    lua_newtable(L);
    setNumber(L, "x", q.x);
    setNumber(L, "y", q.y);
    setNumber(L, "z", q.z);
    setNumber(L, "w", q.w);
}

void sizeToLua(lua_State* L, const Size& s) {
    if (!L) return;
    lua_newtable(L);
    setNumber(L, "width", s.width);
    setNumber(L, "height", s.height);
}

void rectToLua(lua_State* L, const Rect& r) {
    if (!L) return;
    lua_newtable(L);
    setNumber(L, "x", r.origin.x);
    setNumber(L, "y", r.origin.y);
    setNumber(L, "width", r.size.width);
    setNumber(L, "height", r.size.height);
}

void color3BToLua(lua_State* L, const Color3B& c) {
    if (!L) return;
    lua_newtable(L);
    setNumber(L, "r", c.r);
    setNumber(L, "g", c.g);
    setNumber(L, "b", c.b);
}

void color4BToLua(lua_State* L, const Color4B& c) {
    if (!L) return;
    lua_newtable(L);
    setNumber(L, "r", c.r);
    setNumber(L, "g", c.g);
    setNumber(L, "b", c.b);
    setNumber(L, "a", c.a);
}

void color4FToLua(lua_State* L, const Color4F& c) {
    if (!L) return;
    lua_newtable(L);
    setNumber(L, "r", c.r);
    setNumber(L, "g", c.g);
    setNumber(L, "b", c.b);
    setNumber(L, "a", c.a);
}

void affineTransformToLua(lua_State* L, const AffineTransform& t) {
    if (!L) return;
    lua_newtable(L);
    setNumber(L, "a", t.a);
    setNumber(L, "b", t.b);
    setNumber(L, "c", t.c);
    setNumber(L, "d", t.d);
    setNumber(L, "tx", t.tx);
    setNumber(L, "ty", t.ty);
}

void blendFuncToLua(lua_State* L, const BlendFunc& f) {
    if (!L) return;
    lua_newtable(L);
    setNumber(L, "src", f.src);
    setNumber(L, "dst", f.dst);
}

void mat4ToLua(lua_State* L, const Mat4& m) {
    if (!L) return;
    lua_newtable(L);
    for (int i = 0; i < 16; ++i) {
        lua_pushnumber(L, m.m[i]);
        lua_rawseti(L, -2, i + 1);
    }
}

void physicsMaterialToLua(lua_State* L, const PhysicsMaterial& m) {
    if (!L) return;
    lua_newtable(L);
    setNumber(L, "density", m.density);
    setNumber(L, "restitution", m.restitution);
    setNumber(L, "friction", m.friction);
}

void texParamsToLua(lua_State* L, const TexParams& p) {
    if (!L) return;
    lua_newtable(L);
    setNumber(L, "minFilter", p.minFilter);
    setNumber(L, "magFilter", p.magFilter);
    setNumber(L, "wrapS", p.wrapS);
    setNumber(L, "wrapT", p.wrapT);
}

void meshVertexAttribToLua(lua_State* L, const MeshVertexAttrib& a) {
    if (!L) return;
    lua_newtable(L);
    setNumber(L, "size", a.size);
    setNumber(L, "type", a.type);
    setNumber(L, "vertexAttrib", a.vertexAttrib);
    setNumber(L, "attribSizeBytes", a.attribSizeBytes);
}

void uniformToLua(lua_State* L, const Uniform& u) {
    if (!L) return;
    lua_newtable(L);
    setNumber(L, "location", u.location);
    setNumber(L, "size", u.size);
    setNumber(L, "type", u.type);
    setString(L, "name", u.name);
}

void vertexAttribToLua(lua_State* L, const VertexAttrib& a) {
    if (!L) return;
    lua_newtable(L);
    setNumber(L, "index", a.index);
    setNumber(L, "size", a.size);
    setNumber(L, "type", a.type);
    setString(L, "name", a.name);
}

void ttfConfigToLua(lua_State* L, const TTFConfig& c) {
    if (!L) return;
    lua_newtable(L);
    setString(L, "fontFilePath", c.fontFilePath);
    setNumber(L, "fontSize", c.fontSize);
    setNumber(L, "glyphs", static_cast<int>(c.glyphs));
    setString(L, "customGlyphs", c.customGlyphs);
    setBoolean(L, "distanceFieldEnabled", c.distanceFieldEnabled);
    setNumber(L, "outlineSize", c.outlineSize);
}

void fontDefinitionToLua(lua_State* L, const FontDefinition& d) {
    if (!L) return;
    lua_newtable(L);
    setString(L, "fontName", d._fontName);
    setNumber(L, "fontSize", d._fontSize);
    setNumber(L, "fontAlignmentH", static_cast<int>(d._alignment));
    setNumber(L, "fontAlignmentV", static_cast<int>(d._vertAlignment));
    setNested(L, "fontFillColor", [&] { color3BToLua(L, d._fontFillColor); });
    setNested(L, "fontDimensions", [&] { sizeToLua(L, d._dimensions); });
    setBoolean(L, "shadowEnabled", d._shadow._shadowEnabled);
    setNested(L, "shadowOffset", [&] { sizeToLua(L, d._shadow._shadowOffset); });
    setNumber(L, "shadowBlur", d._shadow._shadowBlur);
    setNumber(L, "shadowOpacity", d._shadow._shadowOpacity);
    setBoolean(L, "strokeEnabled", d._stroke._strokeEnabled);
    setNested(L, "strokeColor", [&] { color3BToLua(L, d._stroke._strokeColor); });
    setNumber(L, "strokeSize", d._stroke._strokeSize);
}

void physicsContactDataToLua(lua_State* L, const PhysicsContactData* data) {
    if (!L) return;
    lua_newtable(L);
    if (!data) return;
    setNested(L, "points", [&] {
        lua_newtable(L);
        int count = data->count < 0                               ? 0
                    : data->count > PhysicsContactData::POINT_MAX ? PhysicsContactData::POINT_MAX
                                                                  : data->count;
        for (int i = 0; i < count; ++i) {
            vec2ToLua(L, data->points[i]);
            lua_rawseti(L, -2, i + 1);
        }
    });
    setNested(L, "normal", [&] { vec2ToLua(L, data->normal); });
    setNumber(L, "POINT_MAX", PhysicsContactData::POINT_MAX);
}

void animationInfoToLua(lua_State* L, const cocostudio::timeline::AnimationInfo& info) {
    if (!L) return;
    lua_newtable(L);
    setString(L, "name", info.name);
    setNumber(L, "startIndex", info.startIndex);
    setNumber(L, "endIndex", info.endIndex);
}

void navMeshAgentParamToLua(lua_State* L, const NavMeshAgentParam& p) {
    if (!L) return;
    lua_newtable(L);
    setNumber(L, "radius", p.radius);
    setNumber(L, "height", p.height);
    setNumber(L, "maxAcceleration", p.maxAcceleration);
    setNumber(L, "maxSpeed", p.maxSpeed);
    setNumber(L, "collisionQueryRange", p.collisionQueryRange);
    setNumber(L, "pathOptimizationRange", p.pathOptimizationRange);
    setNumber(L, "separationWeight", p.separationWeight);
    setNumber(L, "updateFlags", p.updateFlags);
    setNumber(L, "obstacleAvoidanceType", p.obstacleAvoidanceType);
    setNumber(L, "queryFilterType", p.queryFilterType);
}

void offMeshLinkDataToLua(lua_State* L, const OffMeshLinkData& d) {
    if (!L) return;
    lua_newtable(L);
    setNested(L, "startPosition", [&] { vec3ToLua(L, d.startPosition); });
    setNested(L, "endPosition", [&] { vec3ToLua(L, d.endPosition); });
}
