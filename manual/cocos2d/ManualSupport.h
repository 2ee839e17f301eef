// The conventions every hand-written binding follows: argument counts and their messages, receivers, object
// pushes, handlers and calls back into Lua through the current stack.
#pragma once

#include "BindingSupport.h"
#include "LuaObjectConversions.h"

#include "base/Ref.h"

#include <lua.hpp>

#include <cfloat>
#include <cmath>
#include <string>

namespace cocos2d {
class LuaStack;
struct BlendFunc;
}  // namespace cocos2d

namespace manual {

// The argument counts and their messages, shared with the plain methods.
using bindings::argumentCount;
using bindings::CountMessage;
using bindings::expectCount;
using bindings::wrongCount;

// A Lua number narrowed to a float with a defined result: NaN gives 0, values beyond the range the nearest
// finite bound.
inline float narrowToFloat(double d) {
    if (std::isnan(d)) return 0.0f;
    if (d > FLT_MAX) return FLT_MAX;
    if (d < -FLT_MAX) return -FLT_MAX;
    return static_cast<float>(d);
}

// The receiver at index 1 when it is a live object of the class (or a derived one); otherwise raises
// "invalid 'self' in function '<name>'".
template <class T>
T* checkSelf(lua_State* L, const char* type, const char* name) {
    return bindings::self<T>(L, type, name);
}

// Pushes an engine object under the given Lua class name through the reference tables; nil for null.
void pushObject(lua_State* L, cocos2d::Ref* object, const char* type);

// The handler reference id of the function at `lo`; 0 when it is no function.
int refHandler(lua_State* L, int lo);

// The stack of the running Lua engine, or null. Callbacks that the engine runs later fetch it at call time:
// a Lua restart replaces the state, and handler ids never repeat, so a stale id simply finds nothing.
cocos2d::LuaStack* currentStack();

// Releases a handler id in the current stack (nothing without one).
void releaseHandler(int handler);

// Calls the object's Lua handler of the type with the empty string (a common script event); nothing without a
// handler or a script engine. The object may be deleted inside the call.
void sendObjectCommonEvent(void* object, int handlerType);

// The two-number blend form: the source and destination factors as integers at `lo` and `lo + 1`; false when
// either is no integer.
bool blendFuncFromNumbers(lua_State* L, int lo, cocos2d::BlendFunc* out);

// The text of an optional argument: `def` when absent, the text of a string or number, "" otherwise.
std::string luaStringOrEmpty(lua_State* L, int lo, const char* def);

// Adds methods to the class table registered under `className`; a missing class table is skipped silently.
using bindings::addMethods;

// Whether `_G` is a table; the modules install nothing into a state whose globals were replaced.
using bindings::globalsAreTable;

}  // namespace manual
