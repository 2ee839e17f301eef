// What the engine bindings register in a Lua state: each class or module table with its base and own names.
#pragma once

#include <lua.hpp>

#include <map>
#include <set>
#include <string>

namespace reference {

struct Section {
    bool isClass = false;
    std::string base;                 // the base's Lua name, "none" for a root class or a module table
    std::set<std::string> functions;  // the methods and functions registered on the table itself
    std::set<std::string> fields;     // its properties and number constants (a page may name them)
};

// Keyed by full Lua name ("cc.Node", "gl", "_G" for the functions the bindings put in the globals).
using Surface = std::map<std::string, Section>;

// Walks the classes and module tables under cc, ccui, ccs, sp, ccexp and gl, the classes reached only through
// the registry, and what the bindings add to the globals and to `tolua`; leaves out the program's own
// libraries and Lua's and tolua++'s own names. `error` gets the walk's Lua error, if it fails.
Surface registeredSurface(lua_State* L, std::string& error);

}  // namespace reference
