// cc.ParticleSystem3D's particle pool and the active particles in it.
#include "ExtensionManualMethods.h"

#include "cocos2d/ManualSupport.h"

#include "LuaBasicConversions.h"
#include "tolua_fix.h"

#include "extension/ParticleSystem3D.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace manual {

namespace {

// The pool is a member of its system: the Lua value is valid while the system lives.
int ParticleSystem3D_getParticlePool(lua_State* L) {
    // The pool is returned by address, as a member of the system, so no copy is made and no
    // ownership passes to Lua.
    const char* name = "cc.ParticleSystem3D:getParticlePool";
    ParticleSystem3D* system = checkSelf<ParticleSystem3D>(L, "cc.ParticleSystem3D", name);
    expectCount(L, CountMessage::SpaceBeforeNewline, name, 0);
    toluafix_pushusertype(L, &system->getParticlePool(), "cc.ParticlePool");
    return 1;
}

// Expects the table at -3 once the key is pushed. The key is moved beneath the value, and rawset
// stores table[key] = value and pops both, leaving the table on top.
void setField(lua_State* L, const char* key) {
    lua_pushstring(L, key);
    lua_insert(L, -2);
    lua_rawset(L, -3);
}

// A particle as the values it has now; the table does not follow later changes.
void pushParticle(lua_State* L, const Particle3D& p) {
    // Eleven hash slots are reserved, one for each field set below.
    lua_createtable(L, 0, 11);
    vec3ToLua(L, p.position);
    setField(L, "position");
    quaternionToLua(L, p.orientation);
    setField(L, "orientation");
    vec4ToLua(L, p.color);
    setField(L, "color");
    vec2ToLua(L, p.lb_uv);
    setField(L, "lb_uv");
    vec2ToLua(L, p.rt_uv);
    setField(L, "rt_uv");
    lua_pushnumber(L, p.width);
    setField(L, "width");
    lua_pushnumber(L, p.height);
    setField(L, "height");
    lua_pushnumber(L, p.depth);
    setField(L, "depth");
    vec3ToLua(L, p.direction);
    setField(L, "direction");
    lua_pushnumber(L, p.timeToLive);
    setField(L, "timeToLive");
    lua_pushnumber(L, p.totalTimeToLive);
    setField(L, "totalTimeToLive");
}

int ParticlePool_getActiveDataList(lua_State* L) {
    const char* name = "cc.ParticlePool:getActiveDataList";
    auto* pool = bindings::self<ParticlePool>(L, "cc.ParticlePool", name);
    expectCount(L, CountMessage::SpaceBeforeNewline, name, 0);
    lua_newtable(L);
    // Keys start at 1 and grow only for the particles that are stored, so skipping a null particle
    // leaves no hole in the sequence.
    int key = 1;
    for (const Particle3D* particle : pool->getActiveDataList()) {
        if (!particle) continue;
        pushParticle(L, *particle);
        // rawseti pops the particle table, so the list is back on top for the next pass.
        lua_rawseti(L, -2, key++);
    }
    return 1;
}

}  // namespace

const luaL_Reg kParticleSystem3DManualMethods[] = {
    {"getParticlePool", ParticleSystem3D_getParticlePool},
    {nullptr, nullptr},
};

// This table of methods is added to "cc.ParticlePool" by the extension installer.
const luaL_Reg kParticlePoolManualMethods[] = {
    {"getActiveDataList", ParticlePool_getActiveDataList},
    {nullptr, nullptr},
};

}  // namespace manual
