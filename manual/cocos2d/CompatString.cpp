// CCString: the engine's legacy string object for older scripts.
#include "Compat.h"
#include "ManualSupport.h"

#include "ClassRows.h"

#include "base/CCString.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace manual {

namespace {

const char* const kString = "CCString";
const char* const kConstString = "const CCString";

// Methods read their receiver as a const string: the tests and the receiver check use that name.
const __String* constSelf(lua_State* L, tolua_Error* err, const char* name) {
    if (!tolua_isusertype(L, 1, kConstString, 0, err) || !tolua_isnoobj(L, 2, err))
        compatArgumentError(L, name, err);
    return checkSelf<__String>(L, kConstString, name);
}

int CCString_intValue(lua_State* L) {
    tolua_Error err;
    lua_pushnumber(L, constSelf(L, &err, "intValue")->intValue());
    return 1;
}

int CCString_uintValue(lua_State* L) {
    tolua_Error err;
    lua_pushnumber(L, constSelf(L, &err, "uintValue")->uintValue());
    return 1;
}

int CCString_floatValue(lua_State* L) {
    tolua_Error err;
    lua_pushnumber(L, constSelf(L, &err, "floatValue")->floatValue());
    return 1;
}

int CCString_doubleValue(lua_State* L) {
    tolua_Error err;
    lua_pushnumber(L, constSelf(L, &err, "doubleValue")->doubleValue());
    return 1;
}

int CCString_boolValue(lua_State* L) {
    tolua_Error err;
    lua_pushboolean(L, constSelf(L, &err, "boolValue")->boolValue());
    return 1;
}

int CCString_getCString(lua_State* L) {
    tolua_Error err;
    lua_pushstring(L, constSelf(L, &err, "getCString")->getCString());
    return 1;
}

int CCString_length(lua_State* L) {
    tolua_Error err;
    lua_pushnumber(L, constSelf(L, &err, "length")->length());
    return 1;
}

int CCString_compare(lua_State* L) {
    tolua_Error err;
    if (!tolua_isusertype(L, 1, kConstString, 0, &err) || !tolua_isstring(L, 2, 0, &err) ||
        !tolua_isnoobj(L, 3, &err))
        return compatArgumentError(L, "compare", &err);
    const __String* s = checkSelf<__String>(L, kConstString, "compare");
    lua_pushnumber(L, s->compare(tolua_tostring(L, 2, nullptr)));
    return 1;
}

int CCString_isEqual(lua_State* L) {
    tolua_Error err;
    if (!tolua_isusertype(L, 1, kString, 0, &err) || !tolua_isusertype(L, 2, "cc.Ref", 0, &err) ||
        !tolua_isnoobj(L, 3, &err))
        return compatArgumentError(L, "isEqual", &err);
    const __String* s = checkSelf<__String>(L, kString, "isEqual");
    lua_pushboolean(L, s->isEqual(static_cast<Ref*>(tolua_tousertype(L, 2, nullptr))));
    return 1;
}

int CCString_create(lua_State* L) {
    tolua_Error err;
    if (!tolua_isusertable(L, 1, kString, 0, &err) || !tolua_isstring(L, 2, 0, &err) ||
        !tolua_isnoobj(L, 3, &err))
        return compatArgumentError(L, "create", &err);
    pushObject(L, __String::create(luaStringOrEmpty(L, 2, "")), kString);
    return 1;
}

// Never reads past the data: a length beyond it takes the whole string.
int CCString_createWithData(lua_State* L) {
    tolua_Error err;
    if (!tolua_isusertable(L, 1, kString, 0, &err) || !tolua_isstring(L, 2, 0, &err) ||
        !tolua_isnumber(L, 3, 0, &err) || !tolua_isnoobj(L, 4, &err))
        return compatArgumentError(L, "createWithData", &err);
    size_t available = 0;
    const char* data = lua_type(L, 2) == LUA_TNIL ? nullptr : lua_tolstring(L, 2, &available);
    double requested = tolua_tonumber(L, 3, 0);
    size_t length = !(requested >= 0.0)                           ? 0
                    : requested >= static_cast<double>(available) ? available
                                                                  : static_cast<size_t>(requested);
    pushObject(L, __String::createWithData(reinterpret_cast<const unsigned char*>(data), length), kString);
    return 1;
}

int CCString_createWithContentsOfFile(lua_State* L) {
    tolua_Error err;
    if (!tolua_isusertable(L, 1, kString, 0, &err) || !tolua_isstring(L, 2, 0, &err) ||
        !tolua_isnoobj(L, 3, &err))
        return compatArgumentError(L, "createWithContentsOfFile", &err);
    const std::string path = luaStringOrEmpty(L, 2, "");
    pushObject(L, path.empty() ? nullptr : __String::createWithContentsOfFile(path), kString);
    return 1;
}

const luaL_Reg kStringFunctions[] = {
    {"intValue", CCString_intValue},
    {"uintValue", CCString_uintValue},
    {"floatValue", CCString_floatValue},
    {"doubleValue", CCString_doubleValue},
    {"boolValue", CCString_boolValue},
    {"getCString", CCString_getCString},
    {"length", CCString_length},
    {"compare", CCString_compare},
    {"isEqual", CCString_isEqual},
    {"create", CCString_create},
    {"createWithData", CCString_createWithData},
    {"createWithContentsOfFile", CCString_createWithContentsOfFile},
    {nullptr, nullptr},
};

}  // namespace

void registerCompatString(lua_State* L) {
    tolua_usertype(L, kString);
    tolua_cclass(L, kString, kString, "cc.Ref", nullptr);
    tolua_beginmodule(L, kString);
    bindings::addModuleFunctions(L, kStringFunctions);
    tolua_endmodule(L);
}

}  // namespace manual
