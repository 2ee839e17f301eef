// Limits of the scripting core, each with its reason.
#pragma once

namespace luacore {

// Nesting of tables converted between Lua and native values: deep enough for any real data, shallow enough
// that neither the C stack nor the Lua stack can run out on a hostile or cyclic table.
constexpr int kMaxConversionDepth = 64;

// Lua stack slots one level of a recursive converter needs (key, value, nested table and a spare).
constexpr int kStackSlotsPerLevel = 4;

}  // namespace luacore
