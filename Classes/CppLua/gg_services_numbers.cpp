// gg entries of number formatting: grouped digits, Chinese capital numerals, the short form.
#include "CppLua/gg_service_entries.h"
#include "NumberFormat.h"

#include "LuaBasicConversions.h"
#include "ProgramLog.h"

#include <lua.hpp>

namespace {

using Formatter = std::string (*)(int64_t);

std::string grouped(int64_t value) {
    return FormatNumberGrouped(value);
}

// One argument that converts to a 64-bit integer, else no results; the text is pushed as a Lua string.
int formatWith(lua_State* L, Formatter format, const char* name) {
    int argc = lua_gettop(L);
    long long value = 0;
    if (argc != 1 || !luaToInt64(L, 1, &value)) {
        WriteDebugLine("ERR_agrcount must is 1:%d (%s)", argc, name);
        return 0;
    }
    std::string text = format(static_cast<int64_t>(value));
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

}  // namespace

int gg_FormatGoldStr(lua_State* L) {
    return formatWith(L, grouped, "FormatGoldStr");
}

int gg_ChangeNumUpper(lua_State* L) {
    return formatWith(L, NumberToChineseUpper, "ChangeNumUpper");
}

int gg_FormatAroundNum(lua_State* L) {
    return formatWith(L, FormatNumberAround, "FormatAroundNum");
}
