// The service rows of the gg library: number formatting, fish traces, script files, downloads, the secure
// address, the customer-service chat and enciphered user-default strings.
#include "CppLua/gg_services.h"

#include "CppLua/gg_service_entries.h"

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
