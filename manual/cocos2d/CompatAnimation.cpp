// The CCArray-taking createWithSpriteFrames of older scripts, for a table registered as "Animation".
#include "Compat.h"
#include "ManualSupport.h"

#include "2d/Animation.h"
#include "base/CCArray.h"

using namespace cocos2d;

namespace manual {

namespace {

// The sprite frames of the array; other elements are skipped. False for a missing or empty array.
bool spriteFramesOf(lua_State* L, int lo, Vector<SpriteFrame*>* out) {
    auto* array = static_cast<__Array*>(static_cast<Ref*>(tolua_tousertype(L, lo, nullptr)));
    if (!array || array->count() == 0) return false;
    for (Ref* object : *array)
        if (auto* frame = dynamic_cast<SpriteFrame*>(object)) out->pushBack(frame);
    return true;
}

bool isClassAndArray(lua_State* L, tolua_Error* err) {
    return tolua_istable(L, 1, 0, err) && tolua_isusertype(L, 2, "CCArray", 0, err) && !lua_isnil(L, 2);
}

// Hands the call as it is to the function registered under that name in cc.Animation.
int callAnimationFunction(lua_State* L, const char* function, lua_CFunction self) {
    int argc = lua_gettop(L);
    lua_getfield(L, LUA_REGISTRYINDEX, "cc.Animation");
    if (lua_istable(L, -1)) lua_getfield(L, -1, function);
    if (!lua_isfunction(L, -1) || lua_tocfunction(L, -1) == self)
        return luaL_error(L, "error in function '%s'.", function);
    lua_insert(L, 1);
    lua_settop(L, argc + 1);
    lua_call(L, argc, 1);
    return 1;
}

int createWithSpriteFramesAndDelay(lua_State* L) {
    tolua_Error err;
    Vector<SpriteFrame*> frames;
    if (isClassAndArray(L, &err) && tolua_isnumber(L, 3, 0, &err) && tolua_isnoobj(L, 4, &err) &&
        spriteFramesOf(L, 2, &frames)) {
        pushObject(L, Animation::createWithSpriteFrames(frames, narrowToFloat(lua_tonumber(L, 3)), 1),
                   "cc.Animation");
        return 1;
    }
    return callAnimationFunction(L, "createWithSpriteFrames", createWithSpriteFramesAndDelay);
}

int createWithSpriteFrames(lua_State* L) {
    tolua_Error err;
    Vector<SpriteFrame*> frames;
    if (isClassAndArray(L, &err) && tolua_isnoobj(L, 3, &err) && spriteFramesOf(L, 2, &frames)) {
        pushObject(L, Animation::createWithSpriteFrames(frames, 0.0f, 1), "cc.Animation");
        return 1;
    }
    return createWithSpriteFramesAndDelay(L);
}

// The name is set twice: the form without the delay, which falls back to the one with it, stays.
const luaL_Reg kAnimationExtras[] = {
    {"createWithSpriteFrames", createWithSpriteFramesAndDelay},
    {"createWithSpriteFrames", createWithSpriteFrames},
    {nullptr, nullptr},
};

}  // namespace

void installCompatAnimationExtras(lua_State* L) {
    addMethods(L, "Animation", kAnimationExtras);
}

}  // namespace manual
