// Hand-written cc.Sprite3D methods: the two-number blend function, the bounding box as a Lua-owned cc.AABB,
// and model loading in the background with a Lua callback.
#include "ThreeDManual.h"

#include "cocos2d/ManualSupport.h"

#include "LuaBasicConversions.h"
#include "LuaStack.h"
#include "ThreeDClasses.h"

#include "3d/Sprite3D.h"

using namespace cocos2d;

namespace manual {

namespace {

const char* const kSprite3D = "cc.Sprite3D";

int Sprite3D_setBlendFunc(lua_State* L) {
    int argc = argumentCount(L);
    // The two-number form is handled here only with exactly two arguments on a cc.Sprite3D self.
    // Every other call goes to the generated binding.
    if (argc == 2 && !lua_isnil(L, 1) && luaIsUsertype(L, 1, kSprite3D, 0)) {
        Sprite3D* self = checkSelf<Sprite3D>(L, kSprite3D, "cc.Sprite3D:setBlendFunc");
        BlendFunc blend;
        // If the numbers cannot be turned into a blend function, the method returns no values.
        if (!blendFuncFromNumbers(L, 2, &blend)) return 0;
        self->setBlendFunc(blend);
        // Only self is left on the stack, so self is the single result.
        lua_settop(L, 1);
        return 1;
    }
    return bindings::Sprite3D_setBlendFunc(L);
}

int Sprite3D_getAABB(lua_State* L) {
    const char* name = "cc.Sprite3D:getAABB";
    Sprite3D* self = checkSelf<Sprite3D>(L, kSprite3D, name);
    expectCount(L, CountMessage::SpaceBeforeNewline, name, 0);
    // The AABB is pushed after the argument count has been checked, so a wrong call never reaches
    // getAABB().
    pushAABB(L, self->getAABB());
    return 1;
}

// The reference is the callback's alone: it is released after the one call.
void finishAsyncLoad(int handler, Sprite3D* sprite) {
    // If no stack or state exists when loading finishes, the callback is skipped, but the handler
    // is still released below.
    if (LuaStack* stack = currentStack()) {
        if (lua_State* L = stack->getLuaState()) {
            // The sprite is pushed as the single argument, matching the argument count of 1 passed
            // to executeFunctionByHandler.
            objectToLua(L, kSprite3D, sprite);
            stack->executeFunctionByHandler(handler, 1);
        }
    }
    releaseHandler(handler);
}

int Sprite3D_createAsync(lua_State* L) {
    const char* name = "cc.Sprite3D:createAsync";
    int argc = argumentCount(L);
    std::string model, texture;
    bool ok = false;
    if (argc == 3)
        ok = luaToString(L, 2, &model) && luaToString(L, 3, &texture);
    else if (argc == 2)
        ok = luaToString(L, 2, &model);
    // Either a wrong count or a non-text model or texture argument reports an expected count of 3.
    if (!ok) return wrongCount(L, CountMessage::NoNewline, name, argc, 3);
    // The callback is the last argument, counting self at 1. For example, argc = 2 puts it at
    // index 3.
    int handler = refHandler(L, argc + 1);
    // The lambda captures only the integer reference id, so nothing from this Lua stack is kept
    // until loading finishes.
    auto callback = [handler](Sprite3D* sprite, void*) { finishAsyncLoad(handler, sprite); };
    if (argc == 3)
        Sprite3D::createAsync(model, texture, callback, nullptr);
    else
        Sprite3D::createAsync(model, callback, nullptr);
    // The value at index 1 is returned as the single result.
    lua_settop(L, 1);
    return 1;
}

}  // namespace

// The null pair marks the end of the list.
const luaL_Reg kSprite3DManualMethods[] = {
    {"setBlendFunc", Sprite3D_setBlendFunc},
    {"getAABB", Sprite3D_getAABB},
    {"createAsync", Sprite3D_createAsync},
    {nullptr, nullptr},
};

}  // namespace manual
