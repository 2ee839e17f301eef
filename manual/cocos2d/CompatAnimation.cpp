// The CCArray-taking createWithSpriteFrames of older scripts, for a table registered as "Animation".
#include "Compat.h"
#include "CompatArrayElements.h"
#include "ManualSupport.h"

#include "2d/Animation.h"
#include "base/CCArray.h"

using namespace cocos2d;

namespace manual {

namespace {

bool isClassAndArray(lua_State* L, tolua_Error* err) {
    return tolua_istable(L, 1, 0, err) && tolua_isusertype(L, 2, "CCArray", 0, err) && !lua_isnil(L, 2);
}

int createWithSpriteFramesAndDelay(lua_State* L) {
    tolua_Error err;
    Vector<SpriteFrame*> frames;
    if (isClassAndArray(L, &err) && tolua_isnumber(L, 3, 0, &err) && tolua_isnoobj(L, 4, &err) &&
        arrayToVector(arrayAt(L, 2), &frames)) {
        pushObject(L, Animation::createWithSpriteFrames(frames, narrowToFloat(lua_tonumber(L, 3)), 1),
                   "cc.Animation");
        return 1;
    }
    return forwardToClassFunction(L, "cc.Animation", "createWithSpriteFrames",
                                  createWithSpriteFramesAndDelay);
}

int createWithSpriteFrames(lua_State* L) {
    tolua_Error err;
    Vector<SpriteFrame*> frames;
    if (isClassAndArray(L, &err) && tolua_isnoobj(L, 3, &err) && arrayToVector(arrayAt(L, 2), &frames)) {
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
