// The OpenGL module of the core bindings: the class cc.GLNode, the table cc.DrawPrimitives and the global
// table gl.
#pragma once

#include <lua.hpp>

namespace manual {

// The entries of `gl` in registration order (null-terminated).
extern const luaL_Reg kGLModuleEntries[];
// The functions of `cc.DrawPrimitives` in registration order (null-terminated).
extern const luaL_Reg kDrawPrimitivesFunctions[];

// Creates cc.GLNode (with create and setShaderProgram), cc.DrawPrimitives and gl; returns 1.
int registerOpenGLModule(lua_State* L);
// Only declares the user type "cc.GLNode".
int registerOpenGLModuleTypes(lua_State* L);
// Adds registerScriptDrawHandler and unregisterScriptDrawHandler to cc.GLNode; 0 for a null state, else 1.
int registerGLNodeManualMethods(lua_State* L);

}  // namespace manual
