// Table-driven registration of the Lua classes the engine's binding generator would have produced.
#pragma once

#include <lua.hpp>
#include <tolua++.h>

#include <cstddef>
#include <typeinfo>

namespace bindings {

// A field scripts read (and write, where `set` is not null) as `object.name`.
struct ClassProperty {
    const char* name;
    lua_CFunction get;
    lua_CFunction set;
};

// One Lua class: its registry name ("cc.Node"), the short native name ("Node"), the base's Lua name ("" for a
// root), the native class (null for a class the stand-in has no type for), a collector (null for reference-
// counted objects and singletons), its plain methods and its properties (both null-terminated, may be null).
struct ClassRow {
    const char* luaName;
    const char* shortName;
    const char* base;
    const std::type_info* type;
    lua_CFunction collector;
    const luaL_Reg* methods;
    const ClassProperty* properties = nullptr;
};

// The collector of a value Lua owns: deletes the native object of the box at index 1.
template <class T>
int deleteCollector(lua_State* L) {
    delete static_cast<T*>(tolua_tousertype(L, 1, nullptr));
    return 0;
}

// The row of a native class whose objects need no collector (reference-counted objects and singletons).
template <class T>
constexpr ClassRow classRow(const char* luaName, const char* shortName, const char* base,
                            const luaL_Reg* methods = nullptr) {
    return {luaName, shortName, base, &typeid(T), nullptr, methods};
}

// The row of a native class whose objects Lua owns: the collector deletes them.
template <class T>
constexpr ClassRow ownedRow(const char* luaName, const char* shortName, const char* base,
                            const luaL_Reg* methods = nullptr, const ClassProperty* properties = nullptr) {
    return {luaName, shortName, base, &typeid(T), deleteCollector<T>, methods, properties};
}

// The row of a class the stand-in has no native type for.
constexpr ClassRow luaOnlyRow(const char* luaName, const char* shortName, const char* base,
                              const luaL_Reg* methods = nullptr) {
    return {luaName, shortName, base, nullptr, nullptr, methods};
}

// Registers the functions into the tolua++ module or class being defined (between tolua_beginmodule and
// tolua_endmodule); the list is null-terminated and may be null.
void addModuleFunctions(lua_State* L, const luaL_Reg* functions);

// Declares every user type first, then the classes in row order (bases must come before derived classes: the
// object box is inherited), their methods and their type-name map entries. Returns 0.
int registerClassRows(lua_State* L, const ClassRow* rows, size_t count);

template <size_t N>
int registerClassRows(lua_State* L, const ClassRow (&rows)[N]) {
    return registerClassRows(L, rows, N);
}

// The same, for a module that registers only into a proper globals table: 0 and nothing registered without a
// state or when `_G` is not a table.
int registerClassRowsInGlobals(lua_State* L, const ClassRow* rows, size_t count);

template <size_t N>
int registerClassRowsInGlobals(lua_State* L, const ClassRow (&rows)[N]) {
    return registerClassRowsInGlobals(L, rows, N);
}

}  // namespace bindings
