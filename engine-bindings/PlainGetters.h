// The shape of the plain getters: the receiver checked, no argument taken, one value pushed.
#pragma once

#include "BindingSupport.h"

#include <lua.hpp>

#include <string>

namespace bindings {

inline void pushNumber(lua_State* L, double value) {
    lua_pushnumber(L, value);
}

// Enumerations and counts, as their integer.
template <class T>
void pushInteger(lua_State* L, T value) {
    lua_pushinteger(L, static_cast<lua_Integer>(value));
}

inline void pushText(lua_State* L, const std::string& text) {
    lua_pushlstring(L, text.data(), text.size());
}

}  // namespace bindings

// int Short_method(lua_State*) for the native class `Type` of Lua class `lua`: `push(L, value)` pushes what
// the method answers. Errors name "lua_cocos2dx_Short_method" and "lua:method".
#define PLAIN_GETTER(Short, Type, lua, method, push)                                   \
    int Short##_##method(lua_State* L) {                                               \
        auto* self = bindings::self<Type>(L, lua, "lua_cocos2dx_" #Short "_" #method); \
        bindings::expectArgumentCount(L, lua ":" #method, 0);                          \
        push(L, self->method());                                                       \
        return 1;                                                                      \
    }
