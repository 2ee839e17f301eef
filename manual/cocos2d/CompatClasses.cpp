// Registration of the compatibility globals and the tolua.cast replacement.
#include "Compat.h"
#include "CompatLabels.h"

#include "LuaInstallers.h"

#include <lua.hpp>

namespace manual {

// Builds the message from the function name and hands it, with the failed check in err, to
// tolua_error, which raises a Lua error, so the 0 returned is never seen by the script.
int compatArgumentError(lua_State* L, const char* function, tolua_Error* err) {
    const std::string message = std::string("#ferror in function '") + function + "'.";
    tolua_error(L, message.c_str(), err);
    return 0;
}

// Calls the function stored as field `function` of the registry table for className, passing on
// all current arguments and returning one result. The check against self stops a replaced entry
// from calling itself forever. Example with arguments (class, array), argc 2: the stack becomes
// class, array, table, fn; lua_insert gives fn, class, array, table; lua_settop(3) drops the
// table; lua_call(2, 1) runs it.
int forwardToClassFunction(lua_State* L, const char* className, const char* function, lua_CFunction self) {
    int argc = lua_gettop(L);
    lua_getfield(L, LUA_REGISTRYINDEX, className);
    if (lua_istable(L, -1)) lua_getfield(L, -1, function);
    if (!lua_isfunction(L, -1) || lua_tocfunction(L, -1) == self)
        return luaL_error(L, "error in function '%s'.", function);
    lua_insert(L, 1);
    lua_settop(L, argc + 1);
    lua_call(L, argc, 1);
    return 1;
}

// Opens the root module and runs each compatibility registrar inside it, so every class they add
// lands in the global namespace.
int registerDeprecatedClasses(lua_State* L) {
    if (!L) return 0;
    tolua_open(L);
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    registerCompatGeometry(L);
    registerCompatArray(L);
    registerCompatString(L);
    registerCompatLabelBMFont(L);
    registerCompatLabelTTF(L);
    registerCompatMatrixFunctions(L);
    tolua_endmodule(L);
    return 0;
}

// Stores the two entry points in their luacore slots; they run only when luacore calls those
// slots.
void registerCompatInstallers() {
    luacore::setInstaller(luacore::InstallerSlot::DeprecatedClasses, registerDeprecatedClasses);
    luacore::setInstaller(luacore::InstallerSlot::DeprecatedManual, registerDeprecatedManualMethods);
}

}  // namespace manual
