// Hand-written cc.Terrain and cc.Bundle3D functions: terrain creation from a Lua table, the height query in
// its several forms, and the triangle list of a model file.
#include "ThreeDManual.h"
#include "Vec3Array.h"

#include "cocos2d/ManualSupport.h"

#include "LuaBasicConversions.h"
#include "LuaNumbers.h"

#include "3d/Bundle3D.h"

using namespace cocos2d;

namespace manual {

namespace {

// Pushes t[key] through the value's metatable; a value that cannot be indexed raises Lua's own error.
void getKey(lua_State* L, int t, const char* key) {
    // The key is pushed before the lookup, so t must be an absolute or pseudo index; a relative
    // index such as -1 would then point at the key instead of the table.
    lua_pushstring(L, key);
    lua_gettable(L, t);
}

// Returns fallback for anything lua_isnumber rejects, such as nil, a boolean or a table; a numeric
// string like "3" counts as a number. The looked-up value is popped, so the stack is as it was
// before the call.
double numberOr(lua_State* L, int t, const char* key, double fallback) {
    getKey(L, t, key);
    double value = lua_isnumber(L, -1) ? lua_tonumber(L, -1) : fallback;
    lua_pop(L, 1);
    return value;
}

// Only strings and numbers are converted; any other value, nil included, leaves the result empty.
// The looked-up value is popped again before returning.
std::string stringOr(lua_State* L, int t, const char* key) {
    getKey(L, t, key);
    std::string value;
    int type = lua_type(L, -1);
    if (type == LUA_TSTRING || type == LUA_TNUMBER) luaToString(L, -1, &value);
    lua_pop(L, 1);
    return value;
}

// Expects the target table on top of the stack; lua_rawset skips metamethods, pops the key and the
// value, and leaves the table on top for the next setter.
void setNumber(lua_State* L, const char* key, double value) {
    lua_pushstring(L, key);
    lua_pushnumber(L, value);
    lua_rawset(L, -3);
}

void setString(lua_State* L, const char* key, const std::string& value) {
    lua_pushstring(L, key);
    lua_pushlstring(L, value.data(), value.size());
    lua_rawset(L, -3);
}

// Arguments start at index 2: the terrain data table, then an optional crack-fix type.
int Terrain_create(lua_State* L) {
    const char* name = "cc.Terrain:create";
    int argc = argumentCount(L);
    // Any other count reports the mismatch against an expected count of 1.
    if (argc != 1 && argc != 2) return wrongCount(L, CountMessage::SpaceAfterNewline, name, argc, 1);
    Terrain::TerrainData data;
    // With only the data table given, the crack-fix type stays 1.
    int fixType = 1;
    if (!luaToTerrainData(L, 2, &data) || (argc == 2 && !luaToInt32(L, 3, &fixType)))
        return bindings::invalidArguments(L, "lua_cocos2dx_3d_Terrain_create");
    objectToLua(L, "cc.Terrain", Terrain::create(data, static_cast<Terrain::CrackFixedType>(fixType)));
    return 1;
}

// The overload is picked by argument count, and with two arguments also by the types of those
// arguments.
int Terrain_getHeight(lua_State* L) {
    const char* name = "cc.Terrain:getHeight";
    Terrain* self = checkSelf<Terrain>(L, "cc.Terrain", name);
    int argc = argumentCount(L);
    if (argc == 1) {
        Vec2 pos;
        // One argument is a Vec2 position and gives the height alone.
        if (luaToVec2(L, 2, &pos)) {
            lua_pushnumber(L, self->getHeight(pos));
            return 1;
        }
    } else if (argc == 2) {
        Vec2 pos;
        // A second argument that is not a "cc.Vec3" point array yields null, so getHeight(10, 20)
        // skips this form and reaches the number pair below.
        Vec3Array* normalOut = toVec3Array(L, 3);
        // The normal goes into slot 0 of the array and is also returned second. An empty array has
        // no slot to write, so it falls through to the x, z form.
        if (normalOut && !normalOut->points.empty() && luaToVec2(L, 2, &pos)) {
            Vec3 normal;
            float height = self->getHeight(pos, &normal);
            normalOut->points[0] = normal;
            lua_pushnumber(L, height);
            vec3ToLua(L, normal);
            return 2;
        }
        // Two plain numbers are read as the x and z coordinates.
        double x = 0, z = 0;
        if (luaToNumber(L, 2, &x) && luaToNumber(L, 3, &z)) {
            lua_pushnumber(L, self->getHeight(narrowToFloat(x), narrowToFloat(z)));
            return 1;
        }
    } else if (argc == 3) {
        double x = 0, z = 0;
        Vec3 normal;
        // The third argument supplies the starting normal; the engine's output replaces it and is
        // returned after the height.
        if (luaToNumber(L, 2, &x) && luaToNumber(L, 3, &z) && luaToVec3(L, 4, &normal)) {
            float height = self->getHeight(narrowToFloat(x), narrowToFloat(z), &normal);
            lua_pushnumber(L, height);
            vec3ToLua(L, normal);
            return 2;
        }
    }
    // Any other count, or arguments whose types fit no form, ends here with an expected count of
    // 2.
    return wrongCount(L, CountMessage::SpaceBeforeNewline, name, argc, 2);
}

int Bundle3D_getTrianglesList(lua_State* L) {
    const char* name = "cc.Bundle3D:getTrianglesList";
    // The file path is the one argument expected.
    expectCount(L, CountMessage::SpaceAfterNewline, name, 1);
    std::string path;
    if (!luaToString(L, 2, &path))
        return bindings::invalidArguments(L, "lua_cocos2dx_3d_Bundle3D_getTrianglesList");
    std::vector<Vec3> triangles = Bundle3D::getTrianglesList(path);
    // lua_createtable takes an int size hint, so the count is clamped to INT32_MAX.
    lua_createtable(L, static_cast<int>(std::min<size_t>(triangles.size(), INT32_MAX)), 0);
    for (size_t i = 0; i < triangles.size(); ++i) {
        vec3ToLua(L, triangles[i]);
        // Each vector table is stored at a 1-based key, the order Lua's array functions expect.
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
    return 1;
}

}  // namespace

bool luaToTerrainData(lua_State* L, int lo, Terrain::TerrainData* out) {
    if (!L || !out) return false;
    // Relative indexes are made absolute, because getKey pushes and would shift them. For example,
    // lo = -1 with 5 values on the stack gives t = 5. Pseudo-indices at or below LUA_REGISTRYINDEX
    // are left unchanged.
    int t = lo < 0 && lo > LUA_REGISTRYINDEX ? lua_gettop(L) + lo + 1 : lo;
    getKey(L, t, "_chunkSize");
    // A nil _chunkSize leaves out->_chunkSize as the caller set it.
    if (!lua_isnil(L, -1)) luaToSize(L, -1, &out->_chunkSize);
    lua_pop(L, 1);
    out->_heightMapSrc = stringOr(L, t, "_heightMapSrc");
    out->_alphaMapSrc = stringOr(L, t, "_alphaMapSrc");
    getKey(L, t, "_detailMaps");
    // A _detailMaps value that is not a table is ignored, and every detail map stays as it was.
    if (lua_istable(L, -1)) {
        int maps = lua_gettop(L);
        // At most four entries are read; any entries after the fourth are ignored.
        size_t n = std::min<size_t>(lua_objlen(L, maps), 4);
        for (size_t i = 0; i < n; ++i) {
            lua_rawgeti(L, maps, static_cast<int>(i + 1));
            // An entry that is not a table leaves its detail map slot unchanged.
            if (lua_istable(L, -1)) {
                int entry = lua_gettop(L);
                out->_detailMaps[i]._detailMapSrc = stringOr(L, entry, "_detailMapSrc");
                out->_detailMaps[i]._detailMapSize = narrowToFloat(numberOr(L, entry, "_detailMapSize", 0));
            }
            lua_pop(L, 1);
        }
    }
    // Pops the _detailMaps value pushed above, whatever its type, so the stack is balanced again.
    lua_pop(L, 1);
    // The defaults for absent keys are 2 for the map height, 0.1 for the scale, 0 for the detail
    // amount and 1 for the skirt ratio.
    out->_mapHeight = narrowToFloat(numberOr(L, t, "_mapHeight", 2));
    out->_mapScale = narrowToFloat(numberOr(L, t, "_mapScale", 0.1));
    out->_detailMapAmount = luacore::saturatingTruncate<int>(numberOr(L, t, "_detailMapAmount", 0));
    out->_skirtHeightRatio = narrowToFloat(numberOr(L, t, "_skirtHeightRatio", 1));
    return true;
}

// Leaves one new table on top of the stack.
void terrainDataToLua(lua_State* L, const Terrain::TerrainData& data) {
    if (!L) return;
    lua_newtable(L);
    lua_pushstring(L, "_chunkSize");
    sizeToLua(L, data._chunkSize);
    lua_rawset(L, -3);
    // Empty sources are left out. Reading the table back with stringOr then gives empty strings
    // again, so the values survive the round trip.
    if (!data._heightMapSrc.empty()) setString(L, "_heightMapSrc", data._heightMapSrc);
    if (!data._alphaMapSrc.empty()) setString(L, "_alphaMapSrc", data._alphaMapSrc);
    lua_pushstring(L, "_detailMaps");
    lua_createtable(L, 4, 0);
    // All four detail slots are written, even when their source is empty.
    for (int i = 0; i < 4; ++i) {
        lua_newtable(L);
        setString(L, "_detailMapSrc", data._detailMaps[i]._detailMapSrc);
        setNumber(L, "_detailMapSize", data._detailMaps[i]._detailMapSize);
        lua_rawseti(L, -2, i + 1);
    }
    lua_rawset(L, -3);
    setNumber(L, "_mapHeight", data._mapHeight);
    setNumber(L, "_mapScale", data._mapScale);
    setNumber(L, "_detailMapAmount", data._detailMapAmount);
    setNumber(L, "_skirtHeightRatio", data._skirtHeightRatio);
}

// Null-terminated as luaL_Reg lists must be; registerThreeDManualInstallers adds these entries to
// "cc.Terrain".
const luaL_Reg kTerrainManualMethods[] = {
    {"create", Terrain_create},
    {"getHeight", Terrain_getHeight},
    {nullptr, nullptr},
};

const luaL_Reg kBundle3DManualMethods[] = {
    {"getTrianglesList", Bundle3D_getTrianglesList},
    {nullptr, nullptr},
};

}  // namespace manual
