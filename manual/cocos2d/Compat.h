// The compatibility globals for older scripts: CCPoint, CCRect, CCSize, CCArray, CCString, the kmGL
// matrix-stack functions and the tolua.cast replacement.
#pragma once

#include <tolua++.h>

#include <string>

struct lua_State;

namespace manual {

// Puts the two installers below into their slots of the Lua start.
void registerCompatInstallers();

// Registers the compatibility classes and the matrix-stack globals; returns 0 (nothing for a null state).
int registerDeprecatedClasses(lua_State* L);
// Replaces tolua.cast by the version that understands short and "CC" class names; returns 0.
int registerDeprecatedManualMethods(lua_State* L);

// Pieces of registerDeprecatedClasses, each run inside the global module.
void registerCompatGeometry(lua_State* L);
void registerCompatArray(lua_State* L);
void registerCompatString(lua_State* L);
void registerCompatMatrixFunctions(lua_State* L);

// The extras of the tables registered under "Animation", "Sequence", "Menu" and "LayerMultiplex" (skipped
// when the table is missing).
void installCompatAnimationExtras(lua_State* L);
void installCompatSequenceExtras(lua_State* L);
void installCompatMenuExtras(lua_State* L);
void installCompatLayerMultiplexExtras(lua_State* L);

// Raises tolua++'s argument error "#ferror in function '<function>'." for the failed test in `err`.
int compatArgumentError(lua_State* L, const char* function, tolua_Error* err);

// Hands the whole call to the function `function` of the class table `className` (the generated binding the
// old form stands beside) and returns its one result; raises "error in function '<function>'." when there is
// no such function or it is `self` (a call that would never end).
int forwardToClassFunction(lua_State* L, const char* className, const char* function, lua_CFunction self);

// The Lua class a cast name stands for: short names ("Node") and old names ("CCNode") through the short-name
// map, other names unchanged; "" when an old name has no counterpart.
std::string compatCastTarget(const std::string& name);

}  // namespace manual
