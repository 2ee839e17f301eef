// Turns class rows into tolua++ user types, class tables, methods and type-name map entries.
#include "ClassRows.h"

#include "BindingSupport.h"
#include "LuaTypeNames.h"

#include <tolua++.h>

#include <string>

namespace bindings {

void addModuleFunctions(lua_State* L, const luaL_Reg* functions) {
    // Stops at the first row with a null name; a null list adds nothing.
    for (const luaL_Reg* f = functions; f && f->name; ++f)
        tolua_function(L, f->name, f->func);
}

int registerClassRows(lua_State* L, const ClassRow* rows, size_t count) {
    // Every user type is declared before any class is built, so each name is already a known type
    // when tolua_cclass refers to it.
    tolua_open(L);
    for (size_t i = 0; i < count; ++i)
        tolua_usertype(L, rows[i].luaName);
    tolua_module(L, nullptr, 0);
    // A null name opens the global table as the module the classes go into.
    tolua_beginmodule(L, nullptr);
    for (size_t i = 0; i < count; ++i) {
        const ClassRow& row = rows[i];
        std::string full = row.luaName;
        // Splits at the last dot: "cc.Node" gives module "cc" and class "Node", while a name with
        // no dot lands directly in the globals.
        size_t dot = full.rfind('.');
        std::string module = dot == std::string::npos ? std::string() : full.substr(0, dot);
        std::string local = dot == std::string::npos ? full : full.substr(dot + 1);
        if (!module.empty()) {
            tolua_module(L, module.c_str(), 0);
            tolua_beginmodule(L, module.c_str());
        }
        // A null base is passed as the empty string, as for a root class.
        tolua_cclass(L, local.c_str(), row.luaName, row.base ? row.base : "", row.collector);
        tolua_beginmodule(L, local.c_str());
        addModuleFunctions(L, row.methods);
        for (const ClassProperty* p = row.properties; p && p->name; ++p)
            tolua_variable(L, p->name, p->get, p->set);
        tolua_endmodule(L);
        if (!module.empty()) tolua_endmodule(L);
        // Rows without a native type add no entry; the short name entry is skipped when it is null
        // or empty.
        if (row.type) luaTypeNames[row.type->name()] = row.luaName;
        if (row.shortName && *row.shortName) luaTypeCasts[row.shortName] = row.luaName;
    }
    tolua_endmodule(L);
    return 0;
}

int registerClassRowsInGlobals(lua_State* L, const ClassRow* rows, size_t count) {
    // With no state, or with _G replaced, nothing is registered and 0 is returned.
    if (!L || !globalsAreTable(L)) return 0;
    return registerClassRows(L, rows, count);
}

}  // namespace bindings
