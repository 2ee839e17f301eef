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

// The registered type and class-table name; create and the other static functions test their first
// argument against it.
const char* const kString = "CCString";
// The const form of the type name, which tolua_isusertype accepts as the receiver of the read-only
// methods.
const char* const kConstString = "const CCString";

// Methods read their receiver as a const string: the tests and the receiver check use that name.
const __String* constSelf(lua_State* L, tolua_Error* err, const char* name) {
    // The receiver and nothing else; a failed test is reported under the method's name through
    // compatArgumentError.
    if (!tolua_isusertype(L, 1, kConstString, 0, err) || !tolua_isnoobj(L, 2, err))
        compatArgumentError(L, name, err);
    return checkSelf<__String>(L, kConstString, name);
}

// The getters: no argument, one result read off the const receiver, one row each.
struct Getter {
    const char* name;
    // Pushes exactly one Lua value read from the string, so CCString_get can always return 1.
    void (*push)(lua_State* L, const __String& s);
};

// The row order is the index used by CCString_get<Row> and by the first seven entries of
// kStringFunctions. Adding a row needs a matching entry there.
constexpr Getter kGetters[] = {
    {"intValue", [](lua_State* L, const __String& s) { lua_pushnumber(L, s.intValue()); }},
    {"uintValue", [](lua_State* L, const __String& s) { lua_pushnumber(L, s.uintValue()); }},
    {"floatValue", [](lua_State* L, const __String& s) { lua_pushnumber(L, s.floatValue()); }},
    {"doubleValue", [](lua_State* L, const __String& s) { lua_pushnumber(L, s.doubleValue()); }},
    {"boolValue", [](lua_State* L, const __String& s) { lua_pushboolean(L, s.boolValue()); }},
    {"getCString", [](lua_State* L, const __String& s) { lua_pushstring(L, s.getCString()); }},
    {"length", [](lua_State* L, const __String& s) { lua_pushnumber(L, s.length()); }},
};

// The Lua function of a getter row; the function table takes its name from the same row.
template <size_t Row>
int CCString_get(lua_State* L) {
    tolua_Error err;
    // Row is fixed at compile time, so each instantiation reads one row, and that row's name
    // appears in its argument errors.
    kGetters[Row].push(L, *constSelf(L, &err, kGetters[Row].name));
    return 1;
}

int CCString_compare(lua_State* L) {
    tolua_Error err;
    // The receiver and one string; compare's result is pushed as a number.
    if (!tolua_isusertype(L, 1, kConstString, 0, &err) || !tolua_isstring(L, 2, 0, &err) ||
        !tolua_isnoobj(L, 3, &err))
        return compatArgumentError(L, "compare", &err);
    const __String* s = checkSelf<__String>(L, kConstString, "compare");
    lua_pushnumber(L, s->compare(tolua_tostring(L, 2, nullptr)));
    return 1;
}

int CCString_isEqual(lua_State* L) {
    tolua_Error err;
    // The second argument may be any cc.Ref, and it is passed to isEqual as a Ref pointer.
    if (!tolua_isusertype(L, 1, kString, 0, &err) || !tolua_isusertype(L, 2, "cc.Ref", 0, &err) ||
        !tolua_isnoobj(L, 3, &err))
        return compatArgumentError(L, "isEqual", &err);
    const __String* s = checkSelf<__String>(L, kString, "isEqual");
    lua_pushboolean(L, s->isEqual(static_cast<Ref*>(tolua_tousertype(L, 2, nullptr))));
    return 1;
}

int CCString_create(lua_State* L) {
    tolua_Error err;
    // tolua_isusertable requires the class table itself at index 1, so the static functions are
    // called as CCString:create(...).
    if (!tolua_isusertable(L, 1, kString, 0, &err) || !tolua_isstring(L, 2, 0, &err) ||
        !tolua_isnoobj(L, 3, &err))
        return compatArgumentError(L, "create", &err);
    // The new object is pushed with the type kString.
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
    // A nil argument, which the string test lets through, gives no data and leaves available at 0,
    // so the length below is 0.
    const char* data = lua_type(L, 2) == LUA_TNIL ? nullptr : lua_tolstring(L, 2, &available);
    double requested = tolua_tonumber(L, 3, 0);
    // Worked cases with "abc" (available 3): 5 gives 3, 1.7 truncates to 1, and -1 gives 0. NaN
    // also gives 0, because the negated comparison is true for it.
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
    // An empty path skips the file read, and pushObject is handed a null object.
    pushObject(L, path.empty() ? nullptr : __String::createWithContentsOfFile(path), kString);
    return 1;
}

// Rows 0 to 6 take the names of kGetters in the same order.
const luaL_Reg kStringFunctions[] = {
    {kGetters[0].name, CCString_get<0>},
    {kGetters[1].name, CCString_get<1>},
    {kGetters[2].name, CCString_get<2>},
    {kGetters[3].name, CCString_get<3>},
    {kGetters[4].name, CCString_get<4>},
    {kGetters[5].name, CCString_get<5>},
    {kGetters[6].name, CCString_get<6>},
    {"compare", CCString_compare},
    {"isEqual", CCString_isEqual},
    {"create", CCString_create},
    {"createWithData", CCString_createWithData},
    {"createWithContentsOfFile", CCString_createWithContentsOfFile},
    {nullptr, nullptr},
};

}  // namespace

// The user type is declared before tolua_cclass links it to base cc.Ref. The functions then go
// into the class table between beginmodule and endmodule.
void registerCompatString(lua_State* L) {
    tolua_usertype(L, kString);
    tolua_cclass(L, kString, kString, "cc.Ref", nullptr);
    tolua_beginmodule(L, kString);
    bindings::addModuleFunctions(L, kStringFunctions);
    tolua_endmodule(L);
}

}  // namespace manual
