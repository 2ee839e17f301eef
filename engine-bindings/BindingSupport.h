// Argument checks and pushes shared by the plain generated-style methods.
#pragma once

#include "CountMessages.h"
#include "LuaNumbers.h"
#include "LuaObjectConversions.h"

#include "base/Types.h"
#include "math/Geometry.h"
#include "math/Vec2.h"
#include "math/Vec3.h"

#include <lua.hpp>
#include <tolua++.h>

#include <string>
#include <type_traits>

namespace bindings {

// The receiver (or class table) sits at index 1; the arguments follow it.
inline int argumentCount(lua_State* L) {
    return lua_gettop(L) - 1;
}

// The message of the plain methods (Standard).
inline int wrongArgumentCount(lua_State* L, const char* name, int received, int expected) {
    return wrongCount(L, CountMessage::Standard, name, received, expected);
}

// Raises the count message unless exactly `expected` arguments follow the receiver.
inline void expectCount(lua_State* L, CountMessage message, const char* name, int expected) {
    const int received = argumentCount(L);
    if (received != expected) wrongCount(L, message, name, received, expected);
}

// The same with the message of the plain methods.
inline void expectArgumentCount(lua_State* L, const char* name, int expected) {
    expectCount(L, CountMessage::Standard, name, expected);
}

// The receiver at index 1 when it is a user data of the class holding a live object; otherwise raises
// "invalid 'self' in function '<name>'" (also for a box whose object was destroyed).
void* checkSelf(lua_State* L, const char* type, const char* functionName);

// The receiver as T: the boxes of reference-counted classes hold a Ref pointer, those of plain singletons and
// records a T pointer.
template <class T>
T* self(lua_State* L, const char* type, const char* functionName) {
    void* object = checkSelf(L, type, functionName);
    if constexpr (std::is_base_of_v<cocos2d::Ref, T>) {
        return static_cast<T*>(static_cast<cocos2d::Ref*>(object));
    } else {
        return static_cast<T*>(object);
    }
}

// Raises "invalid arguments in function '<name>'"; never returns.
int invalidArguments(lua_State* L, const char* functionName);

// Argument readers that raise the invalid-arguments error on a wrong type.
int checkInt(lua_State* L, int lo, const char* functionName);
double checkNumber(lua_State* L, int lo, const char* functionName);
bool checkBoolean(lua_State* L, int lo, const char* functionName);
std::string checkString(lua_State* L, int lo, const char* functionName);
float checkFloat(lua_State* L, int lo, const char* functionName);
cocos2d::Vec2 checkVec2(lua_State* L, int lo, const char* functionName);
cocos2d::Vec3 checkVec3(lua_State* L, int lo, const char* functionName);
cocos2d::Size checkSize(lua_State* L, int lo, const char* functionName);
// An opacity or alpha byte, read as luaToUint16 reads it: the truncated number keeps only its low 8 bits, so
// 300 is 44 and -1 is 255. Anything that is not a number raises the invalid-arguments error.
unsigned char checkOpacity(lua_State* L, int lo, const char* functionName);
// A colour argument: a number (0xRRGGBB, or 0xAARRGGBB for Color4B) or a table holding at least one of the
// colour's keys ("r", "g", "b", and "a" for Color4B; missing ones read as luaToColor3B/luaToColor4B read
// them). A string, a boolean, or a table with none of the keys is no colour and raises the invalid-arguments
// error, where the conversion alone would read it as black.
cocos2d::Color3B checkColor3B(lua_State* L, int lo, const char* functionName);
cocos2d::Color4B checkColor4B(lua_State* L, int lo, const char* functionName);

// A Lua number as a narrower C++ number without the undefined conversion of a value out of its range:
// integers truncate toward zero and saturate (NaN is 0); floats saturate at their largest finite value.
template <class Number>
Number numberAs(double d) {
    if constexpr (std::is_integral_v<Number>) {
        return luacore::saturatingTruncate<Number>(d);
    } else {
        static_assert(std::is_same_v<Number, float>, "a float or an integer");
        return luacore::saturatingFloat(d);
    }
}

// A number argument so narrowed.
template <class Number>
Number checkNumberAs(lua_State* L, int lo, const char* functionName) {
    return numberAs<Number>(checkNumber(L, lo, functionName));
}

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

// The objects of a container (a cocos2d::Vector, a std::vector) as an array from 1, each pushed as
// objectToLua pushes it.
template <class Objects>
void objectsToLua(lua_State* L, const char* type, const Objects& objects) {
    lua_createtable(L, static_cast<int>(objects.size()), 0);
    int index = 1;
    for (auto* object : objects) {
        objectToLua(L, type, object);
        lua_rawseti(L, -2, index++);
    }
}

// A factory without arguments (`create`, `new`): the new object pushed as `luaName`; any argument raises the
// count message naming `countName` ("cc.Node:create").
template <class T>
int createObject(lua_State* L, const char* luaName, const char* countName) {
    expectArgumentCount(L, countName, 0);
    objectToLua(L, luaName, T::create());
    return 1;
}

// Whether the globals table `_G` is a table; modules register nothing into a state whose globals were
// replaced.
bool globalsAreTable(lua_State* L);

// Adds methods to the class table registered under `className` (a table an earlier row made); a missing class
// table is skipped silently.
void addMethods(lua_State* L, const char* className, const luaL_Reg* methods);

}  // namespace bindings
