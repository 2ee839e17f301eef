// gg entries of script files and downloads: GetDatFile, SaveToFile, UncompressDir, DownloadFile.
#include "CppLua/gg_service_entries.h"
#include "DownloadQueue.h"
#include "ScriptFiles.h"

#include "LuaBasicConversions.h"
#include "ProgramLog.h"

#include <lua.hpp>

namespace {

// A string or a number (as its text); nil and other kinds fail. Zero bytes are kept.
bool readText(lua_State* L, int index, std::string& out) {
    int type = lua_type(L, index);
    if (type != LUA_TSTRING && type != LUA_TNUMBER) return false;
    return luaToString(L, index, &out);
}

}  // namespace

using gg::checkedText;

// (path) -> size, contents with one zero byte after them; 0, nil when the file cannot be read.
int gg_GetDatFile(lua_State* L) {
    if (lua_gettop(L) < 1) return 0;
    std::string path = checkedText(L, 1);
    std::string contents;
    if (!ReadDataFile(path, contents)) {
        lua_pushnumber(L, 0);
        lua_pushnil(L);
        return 2;
    }
    lua_pushnumber(L, static_cast<lua_Number>(contents.size()));
    contents.push_back('\0');
    lua_pushlstring(L, contents.data(), contents.size());
    return 2;
}

// (path, data, length[, mode = "a+"]) -> true when every byte asked for was written.
int gg_SaveToFile(lua_State* L) {
    int argc = lua_gettop(L);
    if (argc < 3) return 0;
    std::string path, data, mode = "a+";
    int length = 0;
    if (!readText(L, 1, path) || !readText(L, 2, data) || !luaToInt32(L, 3, &length)) return 0;
    if (argc >= 4 && !readText(L, 4, mode)) return 0;
    lua_pushboolean(L, WriteDataToFile(path, data, length, mode));
    return 1;
}

// (zipPath, destFolder) -> 0, or no results on failure.
int gg_UncompressDir(lua_State* L) {
    std::string zipPath, destFolder;
    if (!readText(L, 1, zipPath) || !readText(L, 2, destFolder)) {
        WriteDebugLine("lua_gg_UncompressDir_ERROR");
        return 0;
    }
    if (!UnpackZipArchive(zipPath, destFolder)) return 0;
    lua_pushnumber(L, 0);
    return 1;
}

// (url, path, key): queued; the end is reported to DownloaderCall.OnDownloadEnd.
int gg_DownloadFile(lua_State* L) {
    if (lua_gettop(L) < 3) return 0;
    std::string url = checkedText(L, 1);
    std::string path = checkedText(L, 2);
    std::string key = checkedText(L, 3);
    CDownloadQueue::getInstance()->AddTask(url, path, key);
    return 0;
}
