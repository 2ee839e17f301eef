// Shapes of the plain one-method bindings of the ui module: a receiver check, the argument count, a
// conversion, the call, the result. `Short` names the function, `Type` is the native class, `lua` its Lua
// class name.
#pragma once

#include "BindingSupport.h"
#include "LuaBasicConversions.h"
#include "LuaObjectConversions.h"

#include <lua.hpp>

#include <string>

// Expands to a single string literal by joining adjacent literals: UI_FN(ListView, getItem)
// becomes "lua_cocos2dx_ui_ListView_getItem". Short is the bare class name, not the Lua name, and
// method is stringized as written, so both must be plain identifiers. Because the result is a
// literal, the handwritten functions can keep it in a const char* fn and hand the same text to the
// receiver check and to every argument conversion of that binding.
#define UI_FN(Short, method) "lua_cocos2dx_ui_" #Short "_" #method

// Declares the local self as a Type* obtained from bindings::self, which is given the Lua class
// name and the UI_FN name. It refers to L by name, so it only works inside a function whose
// lua_State parameter is called L, as every binding here has. Unlike UI_COUNT, lua may be a const
// char* variable such as kScrollView as well as a literal, since it is an ordinary argument. In
// the shapes below, UI_SET_ENUM casts checkInt's result to the enum, UI_GET_ENUM pushes an
// integer, and UI_GET_NUMBER pushes a lua_Number.
#define UI_SELF(Short, Type, lua, method) auto* self = bindings::self<Type>(L, lua, UI_FN(Short, method))

// Glues lua, a colon and the method name into one literal, so lua must be a string literal here;
// the handwritten functions therefore pass "ccui.ScrollView" to UI_COUNT even where UI_SELF gets
// kScrollView. expected excludes the receiver: setInnerContainerPosition uses 1 and reads its
// argument at index 2. Each shape below runs UI_SELF, then UI_COUNT, converts arguments from index
// 2 on, calls the method, and returns 1 when it pushed a result or 0 when it pushed none.
// UI_SET_SIZE and UI_SET_OBJECT return invalidArguments before the call when conversion fails, and
// UI_GET_STRING pushes with the size, so embedded zero bytes survive.
#define UI_COUNT(lua, method, expected) bindings::expectArgumentCount(L, lua ":" #method, (expected))

// void method()
#define UI_ACTION(Short, Type, lua, method) \
    int Short##_##method(lua_State* L) {    \
        UI_SELF(Short, Type, lua, method);  \
        UI_COUNT(lua, method, 0);           \
        self->method();                     \
        return 0;                           \
    }

// void method(bool)
#define UI_SET_BOOL(Short, Type, lua, method)                             \
    int Short##_##method(lua_State* L) {                                  \
        UI_SELF(Short, Type, lua, method);                                \
        UI_COUNT(lua, method, 1);                                         \
        self->method(bindings::checkBoolean(L, 2, UI_FN(Short, method))); \
        return 0;                                                         \
    }

// bool method()
#define UI_GET_BOOL(Short, Type, lua, method) \
    int Short##_##method(lua_State* L) {      \
        UI_SELF(Short, Type, lua, method);    \
        UI_COUNT(lua, method, 0);             \
        lua_pushboolean(L, self->method());   \
        return 1;                             \
    }

// void method(Number), the Lua number converted to Number
#define UI_SET_NUMBER(Short, Type, lua, method, Number)                            \
    int Short##_##method(lua_State* L) {                                           \
        UI_SELF(Short, Type, lua, method);                                         \
        UI_COUNT(lua, method, 1);                                                  \
        self->method(bindings::checkNumberAs<Number>(L, 2, UI_FN(Short, method))); \
        return 0;                                                                  \
    }

// void method(int)
#define UI_SET_INT(Short, Type, lua, method)                          \
    int Short##_##method(lua_State* L) {                              \
        UI_SELF(Short, Type, lua, method);                            \
        UI_COUNT(lua, method, 1);                                     \
        self->method(bindings::checkInt(L, 2, UI_FN(Short, method))); \
        return 0;                                                     \
    }

// number method()
#define UI_GET_NUMBER(Short, Type, lua, method)                     \
    int Short##_##method(lua_State* L) {                            \
        UI_SELF(Short, Type, lua, method);                          \
        UI_COUNT(lua, method, 0);                                   \
        lua_pushnumber(L, static_cast<lua_Number>(self->method())); \
        return 1;                                                   \
    }

// void method(enum), the enum from its integer
#define UI_SET_ENUM(Short, Type, lua, method, Enum)                                      \
    int Short##_##method(lua_State* L) {                                                 \
        UI_SELF(Short, Type, lua, method);                                               \
        UI_COUNT(lua, method, 1);                                                        \
        self->method(static_cast<Enum>(bindings::checkInt(L, 2, UI_FN(Short, method)))); \
        return 0;                                                                        \
    }

// enum method(), as its integer
#define UI_GET_ENUM(Short, Type, lua, method)                         \
    int Short##_##method(lua_State* L) {                              \
        UI_SELF(Short, Type, lua, method);                            \
        UI_COUNT(lua, method, 0);                                     \
        lua_pushinteger(L, static_cast<lua_Integer>(self->method())); \
        return 1;                                                     \
    }

// void method(const std::string&)
#define UI_SET_STRING(Short, Type, lua, method)                          \
    int Short##_##method(lua_State* L) {                                 \
        UI_SELF(Short, Type, lua, method);                               \
        UI_COUNT(lua, method, 1);                                        \
        self->method(bindings::checkString(L, 2, UI_FN(Short, method))); \
        return 0;                                                        \
    }

// void method(const char*)
#define UI_SET_CSTRING(Short, Type, lua, method)                                 \
    int Short##_##method(lua_State* L) {                                         \
        UI_SELF(Short, Type, lua, method);                                       \
        UI_COUNT(lua, method, 1);                                                \
        self->method(bindings::checkString(L, 2, UI_FN(Short, method)).c_str()); \
        return 0;                                                                \
    }

// string method()
#define UI_GET_STRING(Short, Type, lua, method)         \
    int Short##_##method(lua_State* L) {                \
        UI_SELF(Short, Type, lua, method);              \
        UI_COUNT(lua, method, 0);                       \
        const std::string value = self->method();       \
        lua_pushlstring(L, value.data(), value.size()); \
        return 1;                                       \
    }

// void method(const Size&)
#define UI_SET_SIZE(Short, Type, lua, method)                                                    \
    int Short##_##method(lua_State* L) {                                                         \
        UI_SELF(Short, Type, lua, method);                                                       \
        UI_COUNT(lua, method, 1);                                                                \
        cocos2d::Size size;                                                                      \
        if (!luaToSize(L, 2, &size)) return bindings::invalidArguments(L, UI_FN(Short, method)); \
        self->method(size);                                                                      \
        return 0;                                                                                \
    }

// Size method()
#define UI_GET_SIZE(Short, Type, lua, method) \
    int Short##_##method(lua_State* L) {      \
        UI_SELF(Short, Type, lua, method);    \
        UI_COUNT(lua, method, 0);             \
        sizeToLua(L, self->method());         \
        return 1;                             \
    }

// Vec2 method()
#define UI_GET_VEC2(Short, Type, lua, method) \
    int Short##_##method(lua_State* L) {      \
        UI_SELF(Short, Type, lua, method);    \
        UI_COUNT(lua, method, 0);             \
        vec2ToLua(L, self->method());         \
        return 1;                             \
    }

// Object* method(), pushed as `resultLua`
#define UI_GET_OBJECT(Short, Type, lua, method, resultLua) \
    int Short##_##method(lua_State* L) {                   \
        UI_SELF(Short, Type, lua, method);                 \
        UI_COUNT(lua, method, 0);                          \
        objectToLua(L, resultLua, self->method());         \
        return 1;                                          \
    }

// void method(Object*), the argument of Lua class `argLua` (nil not accepted)
#define UI_SET_OBJECT(Short, Type, lua, method, ArgType, argLua)                        \
    int Short##_##method(lua_State* L) {                                                \
        UI_SELF(Short, Type, lua, method);                                              \
        UI_COUNT(lua, method, 1);                                                       \
        auto* arg = bindings::checkObject<ArgType>(L, 2, argLua, UI_FN(Short, method)); \
        if (!arg) return bindings::invalidArguments(L, UI_FN(Short, method));           \
        self->method(arg);                                                              \
        return 0;                                                                       \
    }
