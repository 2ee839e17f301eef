// The drawing classes of the core module: GL programs, textures, the draw node and the blend holders.
#pragma once

#include <lua.hpp>

namespace bindings {

// Called from the core module's registration, after the node and layer rows.
int registerRenderClasses(lua_State* L);

// The generated blend-function-table form of `setBlendFunc` of a blend class ("cc.Sprite", ...); null for a
// class without one. Hand-written replacements fall back to it.
lua_CFunction generatedSetBlendFunc(const char* luaClass);

// Adds a class's generated `setBlendFunc` and `getBlendFunc` to its table (for blend classes whose rows live
// elsewhere, such as sprites); nothing when the class table is missing.
void addBlendMethods(lua_State* L, const char* luaClass);

}  // namespace bindings
