// The script component's class row and its plain methods: create from a script file, and the script table.
#include "ComponentLuaClasses.h"

#include "BindingSupport.h"
#include "ClassRows.h"
#include "ComponentLua.h"

using cocos2d::ComponentLua;

namespace {

int ComponentLua_create(lua_State* L) {
    const char* fn = "lua_cocos2dx_ComponentLua_create";
    bindings::expectArgumentCount(L, "cc.ComponentLua:create", 1);
    const std::string file = bindings::checkString(L, 2, fn);
    objectToLua(L, "cc.ComponentLua", ComponentLua::create(file));
    return 1;
}

// The component pushes its script table itself.
int ComponentLua_getScriptObject(lua_State* L) {
    auto* self =
        bindings::self<ComponentLua>(L, "cc.ComponentLua", "lua_cocos2dx_ComponentLua_getScriptObject");
    bindings::expectArgumentCount(L, "cc.ComponentLua:getScriptObject", 0);
    const int top = lua_gettop(L);
    self->getScriptObject();
    if (lua_gettop(L) != top + 1) {
        lua_settop(L, top);
        lua_pushnil(L);
    }
    return 1;
}

const luaL_Reg kComponentLuaMethods[] = {
    {"create", ComponentLua_create}, {"getScriptObject", ComponentLua_getScriptObject}, {nullptr, nullptr}};

const bindings::ClassRow kComponentLuaRows[] = {
    bindings::classRow<ComponentLua>("cc.ComponentLua", "ComponentLua", "cc.Component", kComponentLuaMethods),
};

}  // namespace

int registerComponentLuaClasses(lua_State* L) {
    return bindings::registerClassRows(L, kComponentLuaRows);
}
