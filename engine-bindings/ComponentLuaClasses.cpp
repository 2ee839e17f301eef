// The script component's class row and its plain methods (create from a script file, and the script table),
// and the node methods that attach and detach components.
#include "ComponentLuaClasses.h"

#include "BindingSupport.h"
#include "ClassRows.h"
#include "ComponentLua.h"

#include "2d/Component.h"
#include "2d/Node.h"

using cocos2d::Component;
using cocos2d::ComponentLua;
using cocos2d::Node;

namespace {

int ComponentLua_create(lua_State* L) {
    const char* fn = "lua_cocos2dx_ComponentLua_create";
    // Called on the class table with exactly one argument, the script file, which may be a string
    // or a number.
    bindings::expectArgumentCount(L, "cc.ComponentLua:create", 1);
    const std::string file = bindings::checkString(L, 2, fn);
    // The new component is pushed as cc.ComponentLua.
    objectToLua(L, "cc.ComponentLua", ComponentLua::create(file));
    return 1;
}

// The component pushes its script table itself.
int ComponentLua_getScriptObject(lua_State* L) {
    auto* self =
        bindings::self<ComponentLua>(L, "cc.ComponentLua", "lua_cocos2dx_ComponentLua_getScriptObject");
    bindings::expectArgumentCount(L, "cc.ComponentLua:getScriptObject", 0);
    // The stack height is recorded so the push can be checked; getScriptObject is expected to add
    // one value.
    const int top = lua_gettop(L);
    self->getScriptObject();
    // If it pushed nothing or more than one value, the stack is cut back and nil pushed, so the
    // method always returns exactly one value.
    if (lua_gettop(L) != top + 1) {
        lua_settop(L, top);
        lua_pushnil(L);
    }
    return 1;
}

const luaL_Reg kComponentLuaMethods[] = {
    {"create", ComponentLua_create}, {"getScriptObject", ComponentLua_getScriptObject}, {nullptr, nullptr}};

// The base cc.Component comes from the core rows; the row has no collector.
const bindings::ClassRow kComponentLuaRows[] = {
    bindings::classRow<ComponentLua>("cc.ComponentLua", "ComponentLua", "cc.Component", kComponentLuaMethods),
};

// The node owns the component from here on and drives its enter, exit and update.
int Node_addComponent(lua_State* L) {
    const char* fn = "lua_cocos2dx_Node_addComponent";
    auto* self = bindings::self<Node>(L, "cc.Node", fn);
    bindings::expectArgumentCount(L, "cc.Node:addComponent", 1);
    // checkObject gives null for nil, and that null is turned into the invalid-arguments error
    // here.
    Component* component = bindings::checkObject<Component>(L, 2, "cc.Component", fn);
    if (!component) return bindings::invalidArguments(L, fn);
    // Pushes the boolean that addComponent reports.
    lua_pushboolean(L, self->addComponent(component));
    return 1;
}

int Node_removeComponent(lua_State* L) {
    const char* fn = "lua_cocos2dx_Node_removeComponent";
    auto* self = bindings::self<Node>(L, "cc.Node", fn);
    bindings::expectArgumentCount(L, "cc.Node:removeComponent", 1);
    bool removed = false;
    // A string removes the component by its name. Anything else must be a component object, so a
    // number is not taken as a name.
    if (lua_type(L, 2) == LUA_TSTRING) {
        removed = self->removeComponent(bindings::checkString(L, 2, fn));
    } else {
        Component* component = bindings::checkObject<Component>(L, 2, "cc.Component", fn);
        if (!component) return bindings::invalidArguments(L, fn);
        removed = self->removeComponent(component);
    }
    lua_pushboolean(L, removed);
    return 1;
}

const luaL_Reg kNodeComponentMethods[] = {
    {"addComponent", Node_addComponent},
    {"removeComponent", Node_removeComponent},
    {nullptr, nullptr},
};

}  // namespace

// Uses registerClassRows directly, with no _G check, then adds the two methods to cc.Node; if
// cc.Node is missing, addMethods skips them.
int registerComponentLuaClasses(lua_State* L) {
    bindings::registerClassRows(L, kComponentLuaRows);
    bindings::addMethods(L, "cc.Node", kNodeComponentMethods);
    return 0;
}
