// Argument checks and pushes shared by the plain generated-style methods.
#pragma once

#include "LuaObjectConversions.h"

#include <lua.hpp>
#include <tolua++.h>

#include <string>

namespace bindings {

// Raises the engine bindings' argument-count error; never returns.
int wrongArgumentCount(lua_State* L, const char* name, int received, int expected);

// The receiver at index 1 when it is a user data of the class holding a live object; otherwise raises
// "invalid 'self' in function '<name>'" (also for a box whose object was destroyed).
void* checkSelf(lua_State* L, const char* type, const char* functionName);

template <class T>
T* self(lua_State* L, const char* type, const char* functionName) {
    return static_cast<T*>(static_cast<cocos2d::Ref*>(checkSelf(L, type, functionName)));
}

// Plain (non-reference-counted) singletons and records.
template <class T>
T* plainSelf(lua_State* L, const char* type, const char* functionName) {
    return static_cast<T*>(checkSelf(L, type, functionName));
}

// Raises "invalid arguments in function '<name>'"; never returns.
int invalidArguments(lua_State* L, const char* functionName);

// Argument readers that raise the invalid-arguments error on a wrong type.
int checkInt(lua_State* L, int lo, const char* functionName);
double checkNumber(lua_State* L, int lo, const char* functionName);
bool checkBoolean(lua_State* L, int lo, const char* functionName);
std::string checkString(lua_State* L, int lo, const char* functionName);

// nil (null) or an object of the class; anything else raises the invalid-arguments error.
template <class T>
T* checkObject(lua_State* L, int lo, const char* type, const char* functionName) {
    T* out = nullptr;
    if (!luaToObject(L, lo, type, &out)) invalidArguments(L, functionName);
    return out;
}

// A live object of the class; nil and destroyed objects raise the invalid-arguments error as well.
template <class T>
T* requiredObject(lua_State* L, int lo, const char* type, const char* functionName) {
    T* object = checkObject<T>(L, lo, type, functionName);
    if (!object) invalidArguments(L, functionName);
    return object;
}

}  // namespace bindings
