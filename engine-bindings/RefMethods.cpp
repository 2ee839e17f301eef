// cc.Ref's reference counting from scripts. A script keeps an object across frames with retain and lets it go
// with release; it may release only what it retained itself, so a stray release can never free an object the
// engine still holds (a node in the scene, an action running) and crash the program.
#include "RefMethods.h"

#include "BindingSupport.h"

#include "base/Ref.h"

using cocos2d::Ref;

namespace {

// Registry table: object id -> retains the scripts of this state hold. Ids are never reused, so an entry can
// never speak for a later object; an entry goes when its count reaches 0, and the object cannot die before.
const char* const kScriptRetains = "halvora.scriptRetains";

void pushRetainTable(lua_State* L) {
    lua_getfield(L, LUA_REGISTRYINDEX, kScriptRetains);
    if (lua_istable(L, -1)) return;
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushvalue(L, -1);
    lua_setfield(L, LUA_REGISTRYINDEX, kScriptRetains);
}

// The retains held for `object`; leaves the retain table on the stack for the caller to pop.
int heldRetains(lua_State* L, const Ref* object) {
    pushRetainTable(L);
    lua_pushnumber(L, static_cast<lua_Number>(object->_ID));
    lua_rawget(L, -2);
    const int held = lua_isnumber(L, -1) ? static_cast<int>(lua_tointeger(L, -1)) : 0;
    lua_pop(L, 1);
    return held;
}

void setHeldRetains(lua_State* L, const Ref* object, int held) {
    lua_pushnumber(L, static_cast<lua_Number>(object->_ID));
    if (held > 0)
        lua_pushinteger(L, held);
    else
        lua_pushnil(L);
    lua_rawset(L, -3);
}

int Ref_retain(lua_State* L) {
    auto* self = bindings::self<Ref>(L, "cc.Ref", "lua_cocos2dx_Ref_retain");
    bindings::expectArgumentCount(L, "cc.Ref:retain", 0);
    const int held = heldRetains(L, self);
    self->retain();
    setHeldRetains(L, self, held + 1);
    lua_pop(L, 1);
    return 0;
}

int Ref_release(lua_State* L) {
    auto* self = bindings::self<Ref>(L, "cc.Ref", "lua_cocos2dx_Ref_release");
    bindings::expectArgumentCount(L, "cc.Ref:release", 0);
    const int held = heldRetains(L, self);
    if (held <= 0) {
        lua_pop(L, 1);
        return luaL_error(L, "cc.Ref:release: the scripts hold no retain on this object");
    }
    setHeldRetains(L, self, held - 1);
    lua_pop(L, 1);
    self->release();  // may delete the object, which also retires its Lua box
    return 0;
}

int Ref_getReferenceCount(lua_State* L) {
    auto* self = bindings::self<Ref>(L, "cc.Ref", "lua_cocos2dx_Ref_getReferenceCount");
    bindings::expectArgumentCount(L, "cc.Ref:getReferenceCount", 0);
    lua_pushinteger(L, static_cast<lua_Integer>(self->getReferenceCount()));
    return 1;
}

}  // namespace

namespace bindings {

const luaL_Reg kRefMethods[] = {{"retain", Ref_retain},
                                {"release", Ref_release},
                                {"getReferenceCount", Ref_getReferenceCount},
                                {nullptr, nullptr}};

}  // namespace bindings
