// The shapes of the plain one-method bindings: the receiver checked, the argument count, then one argument
// read or one value pushed.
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

// Each shape makes int Short_method(lua_State*) for the native class `Type` of Lua class `lua` (a literal).
// Errors name "lua_cocos2dx_Short_method" and "lua:method"; `Short` carries the module where the names do
// ("physics_PhysicsBody" for "lua_cocos2dx_physics_PhysicsBody_...").
#define PLAIN_FN(Short, method) "lua_cocos2dx_" #Short "_" #method

// Type method(): `push(L, value)` pushes what the method answers.
#define PLAIN_GETTER(Short, Type, lua, method, push) PLAIN_GETTER_AS(Short, Type, lua, method, method, push)

// void method(value): `read(L, 2, fn)` reads the argument (bindings::checkFloat, checkInt, checkBoolean...).
#define PLAIN_SETTER(Short, Type, lua, method, read) PLAIN_SETTER_AS(Short, Type, lua, method, method, read)

// void method()
#define PLAIN_ACTION(Short, Type, lua, method) PLAIN_ACTION_AS(Short, Type, lua, method, method)

// The same shapes for a method that Lua knows by another name: the function is Short_name and its errors
// say `name`.
#define PLAIN_GETTER_AS(Short, Type, lua, name, method, push)             \
    int Short##_##name(lua_State* L) {                                    \
        auto* self = bindings::self<Type>(L, lua, PLAIN_FN(Short, name)); \
        bindings::expectArgumentCount(L, lua ":" #name, 0);               \
        push(L, self->method());                                          \
        return 1;                                                         \
    }

#define PLAIN_SETTER_AS(Short, Type, lua, name, method, read)             \
    int Short##_##name(lua_State* L) {                                    \
        auto* self = bindings::self<Type>(L, lua, PLAIN_FN(Short, name)); \
        bindings::expectArgumentCount(L, lua ":" #name, 1);               \
        self->method(read(L, 2, PLAIN_FN(Short, name)));                  \
        return 0;                                                         \
    }

#define PLAIN_ACTION_AS(Short, Type, lua, name, method)                   \
    int Short##_##name(lua_State* L) {                                    \
        auto* self = bindings::self<Type>(L, lua, PLAIN_FN(Short, name)); \
        bindings::expectArgumentCount(L, lua ":" #name, 0);               \
        self->method();                                                   \
        return 0;                                                         \
    }
