// The handler call whose results are collected into an engine array.
#include "LuaStack.h"

#include "LuaObjectConversions.h"
#include "tolua_fix.h"

#include "base/CCArray.h"
#include "base/CCString.h"
#include "base/CCValueTypes.h"

namespace cocos2d {

int LuaStack::executeFunctionToArray(int handler, int numArgs, int numResults, __Array* resultArray) {
    if (!_state) return 0;
    int base = 0;
    // Collects nothing when no results were asked for; that case gives 0 even if the call ran.
    if (callHandler(handler, numArgs, numResults, &base) != 0 || numResults <= 0) {
        lua_settop(_state, base);
        return 0;
    }
    // Taken from the top down, as they come off the stack.
    for (int i = 0; resultArray && i < numResults; ++i) {
        // Example: results a, b, c end up in the array as c, b, a.
        int index = -1 - i;
        if (lua_isboolean(_state, index)) {
            resultArray->addObject(__Bool::create(lua_toboolean(_state, index) != 0));
        } else if (lua_type(_state, index) == LUA_TNUMBER) {
            resultArray->addObject(__Double::create(lua_tonumber(_state, index)));
        } else if (lua_type(_state, index) == LUA_TSTRING) {
            size_t len = 0;
            const char* s = lua_tolstring(_state, index, &len);
            resultArray->addObject(__String::create(std::string(s, len)));
        } else {
            tolua_Error err;
            // luaIsLiveObject takes an absolute index: at height 7, index -2 is 6. Nil, tables,
            // functions and values failing the check are skipped, so the array can hold fewer than
            // numResults entries.
            if (luaIsLiveObject(_state, lua_gettop(_state) + index + 1, "cc.Ref", &err))
                resultArray->addObject(static_cast<Ref*>(tolua_tousertype(_state, index, nullptr)));
        }
    }
    lua_settop(_state, base);
    return 1;
}

}  // namespace cocos2d
