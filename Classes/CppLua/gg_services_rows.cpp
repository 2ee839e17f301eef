// The service rows of the gg library: number formatting, fish traces, script files, downloads, the secure
// address, the customer-service chat and enciphered user-default strings.
#include "CppLua/gg_services.h"

// Defined in gg_services_numbers.cpp, gg_services_fish.cpp, gg_services_files.cpp, gg_services_platform.cpp.
int gg_FormatGoldStr(lua_State* L);
int gg_ChangeNumUpper(lua_State* L);
int gg_FormatAroundNum(lua_State* L);
int gg_FishTraceLoad(lua_State* L);
int gg_FishTraceCacl(lua_State* L);
int gg_FishTraceClear(lua_State* L);
int gg_GetDatFile(lua_State* L);
int gg_SaveToFile(lua_State* L);
int gg_UncompressDir(lua_State* L);
int gg_DownloadFile(lua_State* L);
int gg_GetSecIP(lua_State* L);
int gg_OpenQQ(lua_State* L);
int gg_setStrForKeyEncrypt(lua_State* L);
int gg_getStrForKeyEncrypt(lua_State* L);

const luaL_Reg kGgServiceFunctions[] = {
    {"OpenQQ", gg_OpenQQ},
    {"FormatGoldStr", gg_FormatGoldStr},
    {"ChangeNumUpper", gg_ChangeNumUpper},
    {"FormatAroundNum", gg_FormatAroundNum},
    {"setStrForKeyEncrypt", gg_setStrForKeyEncrypt},
    {"getStrForKeyEncrypt", gg_getStrForKeyEncrypt},
    {"SaveToFile", gg_SaveToFile},
    {"DownloadFile", gg_DownloadFile},
    {"GetDatFile", gg_GetDatFile},
    {"UncompressDir", gg_UncompressDir},
    {"GetSecIP", gg_GetSecIP},
    {"FishTraceClear", gg_FishTraceClear},
    {"FishTraceLoad", gg_FishTraceLoad},
    {"FishTraceCacl", gg_FishTraceCacl},
    {nullptr, nullptr},
};
