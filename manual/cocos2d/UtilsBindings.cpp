// The module "cc.utils": screen capture with a one-shot Lua callback, and child lookup by name.
#include "CoreManual.h"

#include "LuaStack.h"
#include "ManualSupport.h"

#include "2d/Node.h"
#include "base/EngineUtils.h"

#include <lua.hpp>
#include <tolua++.h>

#include <string>
#include <vector>

using cocos2d::Node;

namespace manual {
namespace {

// A node argument: null for anything that is not a live "cc.Node" (or derived) object.
Node* nodeAt(lua_State* L, int lo) {
    Node* node = nullptr;
    if (!luaToObject(L, lo, "cc.Node", &node)) return nullptr;
    return node;
}

// cc.utils:captureScreen(handler, fileName). Without a function the screen is still written to the file;
// only the call back into Lua is left out.
int utils_captureScreen(lua_State* L) {
    const int handler = refHandler(L, 2);
    const std::string fileName = luaStringOrEmpty(L, 3, "");
    // The callback keeps only the id: the Lua state may have been replaced by the time the file is written.
    cocos2d::utils::captureScreen(
        [handler](bool succeed, const std::string& outputFile) {
            if (handler == 0) return;
            if (cocos2d::LuaStack* stack = currentStack()) {
                stack->pushBoolean(succeed);
                stack->pushString(outputFile.c_str());
                stack->executeFunctionByHandler(handler, 2);
            }
            releaseHandler(handler);
        },
        fileName);
    return 0;
}

// cc.utils.findChild(node, name)
int utils_findChild(lua_State* L) {
    Node* root = nodeAt(L, 1);
    const std::string name = luaStringOrEmpty(L, 2, "");
    pushObject(L, root ? cocos2d::utils::findChild(root, name) : nullptr, "cc.Node");
    return 1;
}

// cc.utils:findChildren(node, name)
int utils_findChildren(lua_State* L) {
    Node* root = nodeAt(L, 2);
    const std::string name = luaStringOrEmpty(L, 3, "");
    std::vector<Node*> found;
    if (root) found = cocos2d::utils::findChildren(*root, name);
    lua_newtable(L);
    int index = 0;
    for (Node* node : found) {
        if (!node) continue;
        lua_pushinteger(L, ++index);
        pushObject(L, node, "cc.Node");
        lua_rawset(L, -3);
    }
    return 1;
}

}  // namespace

int registerUtilsModule(lua_State* L) {
    if (!L) return 0;
    const int top = lua_gettop(L);
    tolua_open(L);
    // Inside the global table, so this does not depend on what the caller left on the stack.
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    tolua_module(L, "cc", 0);
    tolua_beginmodule(L, "cc");
    tolua_module(L, "utils", 0);
    tolua_beginmodule(L, "utils");
    tolua_function(L, "captureScreen", utils_captureScreen);
    tolua_function(L, "findChild", utils_findChild);
    tolua_function(L, "findChildren", utils_findChildren);
    tolua_endmodule(L);
    tolua_endmodule(L);
    tolua_endmodule(L);
    lua_settop(L, top);
    return 0;
}

}  // namespace manual
