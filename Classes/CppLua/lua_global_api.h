// The Lua library gg and the global buglyReportLuaException.
#pragma once

#include <lua.hpp>

#include <string>

// Registers the library "gg" (its own rows, then kGgServiceFunctions) and the global
// buglyReportLuaException; leaves the library table on the stack and returns 1. Once per Lua state.
int luaopen_gg(lua_State* L);

// (message, traceback): one program-log line with both texts; no results.
int buglyReportLuaException(lua_State* L);

namespace gg {

// The argument-count rules of the library. A broken rule writes a diagnostic to the debug log (which writes
// nothing) and the function returns no results.
bool argCountIs(lua_State* L, int n);
bool argCountAtLeast(lua_State* L, int n);
bool argCountBetween(lua_State* L, int lo, int hi);

// Calls a kept handler with (code, text) through the current Lua engine; nothing when there is none.
void callResultHandler(int handler, int code, const char* text);

// The text the desktop answers for features only other platforms offer, in code page 936 as the scripts
// receive it on every platform.
constexpr const char* kNotOnWindowsGbk =
    "windows \xcf\xc2\xb2\xbb\xcc\xe1\xb9\xa9\xb4\xcb\xb9\xa6\xc4\xdc\xb8\xf6";

// The library's own functions implemented beside the registration.
int BufToTable(lua_State* L);
int TableToBuf(lua_State* L);
int MD5(lua_State* L);
int EncryptMobileInfo(lua_State* L);
int GetMobileInfo(lua_State* L);
int WriteVMID(lua_State* L);
int NetTest(lua_State* L);
int SaveImageToPhotos(lua_State* L);
int WeiXinOnce(lua_State* L);
int hasInvalidChar(lua_State* L);
int CopyToClipboardBMP(lua_State* L);

// The pending text of the WeChat answer (kept across Lua restarts).
const std::string& PendingWeiXinText();

// A binding that reads one integer (the orientation) and does nothing, as gg.setOrientation does; the
// library's table does not list it.
int SetOrientationUnlisted(lua_State* L);

// The desktop's answer to a WeChat share: the text below (code page 936 like the other answers) goes to the
// debug log, and the main scene's onShareResult, when set, is called with code 1 and that text. kind 0 is
// the moments page, any other kind a chat.
void ShareToWeiXin(int kind, const std::string& title, const std::string& description, const std::string& url,
                   const std::string& pictureUrl);

}  // namespace gg
