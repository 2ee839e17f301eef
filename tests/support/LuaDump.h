// One text for any Lua value, tables included, so a test compares what a script or binding made at once.
#pragma once

#include "LuaSnippets.h"

#include <lua.hpp>

// dump(v [, number]): strings quoted as Lua writes them, sequences as {a,b}, other tables as {k=v} with the
// keys sorted (a key that is not a name as [key], so the string "1" and the number 1 differ), user data by
// its class where tolua is loaded; `number` formats the numbers when given, for results that differ in their
// last digits. Past 40 levels, a table that holds itself ends in "...".
constexpr const char* kLuaDump = R"lua(
function dump(v, number, depth)
  depth = depth or 0
  if depth > 40 then return "..." end
  local t = type(v)
  if t == "string" then return string.format("%q", v) end
  if t == "number" and number then return number(v) end
  if t == "userdata" and tolua then return tolua.type(v) end
  if t ~= "table" then return tostring(v) end
  local keys, n = {}, 0
  for k in pairs(v) do keys[#keys + 1] = k; n = n + 1 end
  local parts = {}
  if n == #v then
    for i = 1, n do parts[i] = dump(v[i], number, depth + 1) end
  else
    table.sort(keys, function(a, b) return tostring(a) < tostring(b) end)
    for _, k in ipairs(keys) do
      local name = type(k) == "string" and k:match("^[%a_][%w_]*$") and k
      if not name then name = "[" .. dump(k, number, depth + 1) .. "]" end
      parts[#parts + 1] = name .. "=" .. dump(v[k], number, depth + 1)
    end
  end
  return "{" .. table.concat(parts, ",") .. "}"
end
)lua";

// Defines the global dump in the state.
inline void defineLuaDump(lua_State* L) {
    luaRun(L, kLuaDump);
}
