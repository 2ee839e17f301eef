// The module "cc.utils" and the global math functions; their functions are added as they are written.
#include "CoreManual.h"

#include <lua.hpp>
#include <tolua++.h>

namespace manual {

int registerUtilsModule(lua_State* L) {
    if (!L) return 0;
    tolua_open(L);
    // Inside the global table, so this does not depend on what the caller left on the stack.
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    tolua_module(L, "cc", 0);
    tolua_beginmodule(L, "cc");
    tolua_module(L, "utils", 0);
    tolua_beginmodule(L, "utils");
    tolua_endmodule(L);
    tolua_endmodule(L);
    tolua_endmodule(L);
    return 0;
}

int registerMathFunctions(lua_State* L) {
    if (!L) return 0;
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    tolua_endmodule(L);
    return 0;
}

}  // namespace manual
