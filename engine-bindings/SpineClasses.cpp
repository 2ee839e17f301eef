// The skeleton animation module's class rows and their plain methods.
#include "SpineClasses.h"

#include "BindingSupport.h"
#include "ClassRows.h"
#include "LuaBasicConversions.h"

#include "spine/SkeletonAnimation.h"

namespace {

// Pushes the renderer's blend function through blendFuncToLua and returns 1 for that single value;
// any argument count other than zero is reported first.
int SkeletonRenderer_getBlendFunc(lua_State* L) {
    auto* self = bindings::self<spine::SkeletonRenderer>(L, "sp.SkeletonRenderer",
                                                         "lua_cocos2dx_spine_SkeletonRenderer_getBlendFunc");
    bindings::expectArgumentCount(L, "sp.SkeletonRenderer:getBlendFunc", 0);
    blendFuncToLua(L, self->getBlendFunc());
    return 1;
}

// Both named functions are reached through this table. The closing null entry marks the end, as
// luaL_Reg arrays require.
const luaL_Reg kSkeletonRendererMethods[] = {
    {"setBlendFunc", lua_cocos2dx_spine_SkeletonRenderer_setBlendFunc},
    {"getBlendFunc", SkeletonRenderer_getBlendFunc},
    {nullptr, nullptr},
};

// sp.SkeletonAnimation names sp.SkeletonRenderer as its parent, so it comes after it. Its nullptr
// method table gives it no plain methods of its own.
const bindings::ClassRow kSpineRows[] = {
    bindings::classRow<spine::SkeletonRenderer>("sp.SkeletonRenderer", "SkeletonRenderer", "cc.Node",
                                                kSkeletonRendererMethods),
    bindings::classRow<spine::SkeletonAnimation>("sp.SkeletonAnimation", "SkeletonAnimation",
                                                 "sp.SkeletonRenderer", nullptr),
};

}  // namespace

// The blend table is read from slot 2, since slot 1 holds the renderer. If luaToBlendFunc fails,
// the call returns through invalidArguments and the renderer is left unchanged.
int lua_cocos2dx_spine_SkeletonRenderer_setBlendFunc(lua_State* L) {
    const char* fn = "lua_cocos2dx_spine_SkeletonRenderer_setBlendFunc";
    auto* self = bindings::self<spine::SkeletonRenderer>(L, "sp.SkeletonRenderer", fn);
    bindings::expectArgumentCount(L, "sp.SkeletonRenderer:setBlendFunc", 1);
    cocos2d::BlendFunc blend;
    if (!luaToBlendFunc(L, 2, &blend)) return bindings::invalidArguments(L, fn);
    self->setBlendFunc(blend);
    return 0;
}

// Passes on whatever registerClassRowsInGlobals returns.
int registerSpineGeneratedClasses(lua_State* L) {
    return bindings::registerClassRowsInGlobals(L, kSpineRows);
}
