// The gg entries that live beside their services, and the text reader they share.
#pragma once

#include <lua.hpp>

#include <string>

// gg_services_numbers.cpp
int gg_FormatGoldStr(lua_State* L);
int gg_ChangeNumUpper(lua_State* L);
int gg_FormatAroundNum(lua_State* L);
// gg_services_fish.cpp
int gg_FishTraceLoad(lua_State* L);
int gg_FishTraceCacl(lua_State* L);
int gg_FishTraceClear(lua_State* L);
// gg_services_files.cpp
int gg_GetDatFile(lua_State* L);
int gg_SaveToFile(lua_State* L);
int gg_UncompressDir(lua_State* L);
int gg_DownloadFile(lua_State* L);
// gg_services_platform.cpp
int gg_GetSecIP(lua_State* L);
int gg_OpenQQ(lua_State* L);
int gg_setStrForKeyEncrypt(lua_State* L);
int gg_getStrForKeyEncrypt(lua_State* L);

namespace gg {

// The string (or number, as its text) at index, zero bytes kept; anything else raises the usual Lua argument
// error.
inline std::string checkedText(lua_State* L, int index) {
    size_t length = 0;
    const char* text = luaL_checklstring(L, index, &length);
    return std::string(text, length);
}

}  // namespace gg
