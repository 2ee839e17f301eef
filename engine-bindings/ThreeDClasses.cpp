// The 3D module's class rows and plain methods: models, terrain and the model reader.
#include "ThreeDClasses.h"

#include "BindingSupport.h"
#include "ClassRows.h"
#include "LuaBasicConversions.h"

#include "3d/Bundle3D.h"
#include "3d/Sprite3D.h"
#include "3d/Terrain.h"

using namespace cocos2d;
using bindings::wrongArgumentCount;

namespace {

// The model path is required. With one argument the texture is an empty std::string, and with two
// it comes from slot 3.
int Sprite3D_create(lua_State* L) {
    const char* fn = "lua_cocos2dx_3d_Sprite3D_create";
    int n = bindings::argumentCount(L);
    if (n < 1 || n > 2) return wrongArgumentCount(L, "cc.Sprite3D:create", n, 1);
    std::string model = bindings::checkString(L, 2, fn);
    std::string texture = n == 2 ? bindings::checkString(L, 3, fn) : std::string();
    objectToLua(L, "cc.Sprite3D", Sprite3D::create(model, texture));
    return 1;
}

// The blend function is pushed through blendFuncToLua as one value.
int Sprite3D_getBlendFunc(lua_State* L) {
    auto* self = bindings::self<Sprite3D>(L, "cc.Sprite3D", "lua_cocos2dx_3d_Sprite3D_getBlendFunc");
    bindings::expectArgumentCount(L, "cc.Sprite3D:getBlendFunc", 0);
    blendFuncToLua(L, self->getBlendFunc());
    return 1;
}

// setBlendFunc points at bindings::Sprite3D_setBlendFunc. It sits outside the anonymous namespace,
// so the header can declare it for other callers.
const luaL_Reg kSprite3DMethods[] = {
    {"create", Sprite3D_create},
    {"setBlendFunc", bindings::Sprite3D_setBlendFunc},
    {"getBlendFunc", Sprite3D_getBlendFunc},
    {nullptr, nullptr},
};

// cc.Bundle3D has an empty parent name and no plain methods. The other two rows derive from
// cc.Node.
const bindings::ClassRow kThreeDRows[] = {
    bindings::classRow<Sprite3D>("cc.Sprite3D", "Sprite3D", "cc.Node", kSprite3DMethods),
    bindings::classRow<Terrain>("cc.Terrain", "Terrain", "cc.Node", nullptr),
    bindings::classRow<Bundle3D>("cc.Bundle3D", "Bundle3D", "", nullptr),
};

}  // namespace

namespace bindings {

// Reads one blend table from slot 2. If conversion fails, it returns through invalidArguments and
// leaves the model's blend unchanged.
int Sprite3D_setBlendFunc(lua_State* L) {
    const char* fn = "lua_cocos2dx_3d_Sprite3D_setBlendFunc";
    auto* self = bindings::self<Sprite3D>(L, "cc.Sprite3D", fn);
    bindings::expectArgumentCount(L, "cc.Sprite3D:setBlendFunc", 1);
    BlendFunc blend;
    if (!luaToBlendFunc(L, 2, &blend)) return invalidArguments(L, fn);
    self->setBlendFunc(blend);
    return 0;
}

}  // namespace bindings

// Uses registerClassRows, not registerClassRowsInGlobals, and passes on its result.
int registerThreeDGeneratedClasses(lua_State* L) {
    return bindings::registerClassRows(L, kThreeDRows);
}
