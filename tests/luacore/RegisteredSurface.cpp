// Reads the bindings' classes and module tables out of a Lua state through tolua++'s registry entries.
#include "RegisteredSurface.h"

#include <tolua++.h>

#include <sstream>

namespace reference {
namespace {

// tolua++ 1.0.93 keeps, for each type, registry[name] = metatable and registry[metatable] = name; a class's
// metatable has its base's metatable as its own metatable, and registry.tolua_super[metatable] holds the
// names of all its bases (a base that was never registered appears only there). The class table in a module
// is the metatable itself; its ".collector" and ".call" entries are tolua++'s own. The chunk returns one line
// per section ("S name kind base") and per name ("F name" for a function, "V name" for a property or number),
// tab-separated.
const char* const kWalker = R"lua(
local baseGlobals, baseTolua, ownNames = ...
local reg = debug.getregistry()
local super = reg.tolua_super or {}
local lines = {}
local function add(...) lines[#lines + 1] = table.concat({...}, "\t") end
local function className(t)
  local name = type(t) == "table" and reg[t]
  if type(name) == "string" and reg[name] == t and not name:find("^const ") then return name end
end
local function baseOf(mt)
  local parent = className(getmetatable(mt))
  if parent and parent ~= "tolua_commonclass" then return parent end
  local recorded = {}
  for name in pairs(super[mt] or {}) do
    if name ~= "" and not name:find("^const ") then recorded[#recorded + 1] = name end
  end
  table.sort(recorded)
  return #recorded > 0 and table.concat(recorded, ",") or "none"
end
local function names(t, skip)
  local functions, fields = {}, {}
  for k, v in pairs(t) do
    if type(k) == "string" and not k:find("^__") and not k:find("^%.") and not (skip and skip[k]) then
      if type(v) == "function" then functions[#functions + 1] = k
      elseif type(v) == "number" then fields[#fields + 1] = k end
    end
  end
  for _, key in ipairs({".get", ".set"}) do
    for k in pairs(type(rawget(t, key)) == "table" and rawget(t, key) or {}) do fields[#fields + 1] = k end
  end
  return functions, fields
end
local done = {}
local function section(name, kind, base, t, skip)
  if done[name] or ownNames[name] then return end
  done[name] = true
  local functions, fields = names(t, skip)
  if kind == "module" and #functions == 0 then return end
  add("S", name, kind, base)
  for _, f in ipairs(functions) do add("F", f) end
  for _, f in ipairs(fields) do add("V", f) end
end
for _, module in ipairs({"cc", "ccui", "ccs", "sp", "ccexp", "gl"}) do
  local t = rawget(_G, module)
  if type(t) == "table" then
    section(module, "module", "none", t)
    for k, v in pairs(t) do
      local name = className(v)
      if name then section(name, "class", baseOf(v), v)
      elseif type(v) == "table" and type(k) == "string" then section(module .. "." .. k, "module", "none", v) end
    end
  end
end
for k, v in pairs(reg) do
  local name = type(k) == "string" and className(v)
  if name == k and name ~= "tolua_commonclass" then section(name, "class", baseOf(v), v) end
end
section("_G", "module", "none", _G, baseGlobals)
section("tolua", "module", "none", tolua, baseTolua)
return table.concat(lines, "\n")
)lua";

// The names a state has before any binding is registered: Lua's libraries and tolua++'s own table.
void pushPlainNames(lua_State* L, const char* table) {
    lua_State* plain = luaL_newstate();
    luaL_openlibs(plain);
    tolua_open(plain);
    lua_newtable(L);
    lua_getglobal(plain, table);
    lua_pushnil(plain);
    while (lua_next(plain, -2) != 0) {
        lua_pop(plain, 1);
        if (lua_type(plain, -1) == LUA_TSTRING) {
            lua_pushboolean(L, 1);
            lua_setfield(L, -2, lua_tostring(plain, -1));
        }
    }
    lua_close(plain);
}

// The program's own libraries, documented on their own pages, and its two print functions.
const char* const kProgramOwn[] = {
    "gg", "hv", "cs.Socket", "ccui.WinInput", "print", "release_print", "buglyReportLuaException"};

}  // namespace

Surface registeredSurface(lua_State* L, std::string& error) {
    Surface surface;
    int top = lua_gettop(L);
    if (luaL_loadstring(L, kWalker) != 0) {
        error = lua_tostring(L, -1);
        lua_settop(L, top);
        return surface;
    }
    pushPlainNames(L, "_G");
    for (const char* own : kProgramOwn) {
        lua_pushboolean(L, 1);
        lua_setfield(L, -2, own);
    }
    pushPlainNames(L, "tolua");
    lua_newtable(L);
    for (const char* own : kProgramOwn) {
        lua_pushboolean(L, 1);
        lua_setfield(L, -2, own);
    }
    if (lua_pcall(L, 3, 1, 0) == 0) {
        std::istringstream lines(lua_tostring(L, -1) ? lua_tostring(L, -1) : "");
        std::string line;
        Section* current = nullptr;
        while (std::getline(lines, line)) {
            std::istringstream cells(line);
            std::string tag, name, kind, base;
            std::getline(cells, tag, '\t');
            std::getline(cells, name, '\t');
            if (tag == "S") {
                std::getline(cells, kind, '\t');
                std::getline(cells, base, '\t');
                current = &surface[name];
                current->isClass = kind == "class";
                current->base = base;
            } else if (current) {
                (tag == "F" ? current->functions : current->fields).insert(name);
            }
        }
    } else {
        error = lua_tostring(L, -1) ? lua_tostring(L, -1) : "the walk failed";
    }
    lua_settop(L, top);
    return surface;
}

}  // namespace reference
