// The gg library: its table of rows, registration, and the entries that answer at once.
#include "CppLua/lua_global_api.h"

#include "Clipboard.h"
#include "CppLua/gg_services.h"
#include "ProgramLog.h"
#include "ProgramPaths.h"

#include "LuaBasicConversions.h"
#include "LuaEngine.h"
#include "cocos2d/ManualSupport.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace gg {

// Exact-count rule: logs the expected and actual counts only when they differ.
bool argCountIs(lua_State* L, int n) {
    const int argc = lua_gettop(L);
    if (argc == n) return true;
    WriteDebugLine("ERR_agrcount must is %d:%d", n, argc);
    return false;
}

bool argCountAtLeast(lua_State* L, int n) {
    const int argc = lua_gettop(L);
    if (argc >= n) return true;
    WriteDebugLine("ERR_agrcount must >= %d:%d", n, argc);
    return false;
}

bool argCountBetween(lua_State* L, int lo, int hi) {
    const int argc = lua_gettop(L);
    if (argc >= lo && argc <= hi) return true;
    WriteDebugLine("ERR_agrcount must in %d-%d:%d", lo, hi, argc);
    return false;
}

// Pushes the code, then the text (null becomes ""), and calls the handler with those two values.
// It does nothing without a current stack or with handler 0.
void callResultHandler(int handler, int code, const char* text) {
    cocos2d::LuaStack* stack = manual::currentStack();
    if (!stack || handler == 0) return;
    stack->pushInt(code);
    stack->pushString(text ? text : "");
    stack->executeFunctionByHandler(handler, 2);
}

}  // namespace gg

namespace {

// Reads an integer argument; a failed conversion is reported to the debug log.
bool readInt(lua_State* L, int index, int* out) {
    if (luaToInt32(L, index, out)) return true;
    WriteDebugLine("ERR_arg %d is not a number", index);
    return false;
}

// Shared by every row that answers with nothing; its arguments are never read.
int noResults(lua_State*) {
    return 0;
}

// Only checks that argument 1 converts. A failure is logged by readInt, and no results are
// returned either way.
int setOrientation(lua_State* L) {
    int orientation = 0;
    readInt(L, 1, &orientation);
    return 0;
}

}  // namespace

int gg::SetOrientationUnlisted(lua_State* L) {
    return setOrientation(L);
}

namespace {

// Seconds from a monotonic clock; 64 bits, so it never wraps.
int clock(lua_State* L) {
    using namespace std::chrono;
    // Milliseconds since the steady clock's own epoch, turned into seconds: 1234 ms gives 1.234.
    const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    lua_pushnumber(L, static_cast<double>(ms) / 1000.0);
    return 1;
}

// Works on the unsigned bit patterns so no operation overflows a signed value. An unknown op
// returns a unchanged, and "~" ignores b.
std::int32_t bitOperation(const std::string& op, std::int32_t a, std::int32_t b) {
    const std::uint32_t ua = static_cast<std::uint32_t>(a);
    const std::uint32_t ub = static_cast<std::uint32_t>(b);
    // Only the low five bits count: a shift of 33 acts as a shift of 1.
    const unsigned shift = ub & 31u;
    std::uint32_t r = ua;
    if (op == "|") {
        r = ua | ub;
    } else if (op == "&") {
        r = ua & ub;
    } else if (op == "^") {
        r = ua ^ ub;
    } else if (op == "<<") {
        r = ua << shift;
    } else if (op == ">>") {
        // Sign-filling shift, spelled out so it does not rest on how the compiler shifts negatives.
        r = a < 0 ? ~(~ua >> shift) : ua >> shift;
    } else if (op == "~") {
        r = ~ua;
    }
    // Back to signed. ">>" with a=-8 and b=1 gives ua=0xFFFFFFF8, ~ua=7, 7>>1=3, ~3, which is -4.
    return static_cast<std::int32_t>(r);
}

int BitO(lua_State* L) {
    size_t length = 0;
    const char* op = luaL_checklstring(L, 1, &length);
    // An empty operator string returns no results without reading the operands.
    if (length == 0) return 0;
    int a = 0;
    int b = 0;
    // Arguments 2 and 3 are both required, even for "~".
    if (!readInt(L, 2, &a) || !readInt(L, 3, &b)) return 0;
    // The op is built with its length, so "|" followed by a zero byte matches no operator.
    lua_pushinteger(L, bitOperation(std::string(op, length), a, b));
    return 1;
}

int WriteLog(lua_State* L) {
    const char* text = luaL_checkstring(L, 1);
    // The script's text is an argument to "%s", never the format itself.
    WriteLogLine("%s", text);
    return 0;
}

int DebugLog(lua_State* L) {
    // Raises a Lua error on a non-string but writes nothing.
    luaL_checkstring(L, 1);
    return 0;
}

int CopyToClipboard(lua_State* L) {
    size_t length = 0;
    const char* text = luaL_checklstring(L, 1, &length);
    // Copied with its length, so zero bytes inside the text reach the clipboard.
    CopyTextToClipboard(std::string(text, length));
    return 0;
}

int UnLockScreen(lua_State* L) {
    int flag = 0;
    readInt(L, 1, &flag);
    return 0;
}

int checkVPN(lua_State* L) {
    lua_pushinteger(L, 0);
    return 1;
}

// The desktop keeps every text in UTF-8, so both code-page conversions only copy.
int copyText(lua_State* L) {
    if (!gg::argCountAtLeast(L, 1)) return 0;
    size_t length = 0;
    const char* text = luaL_checklstring(L, 1, &length);
    lua_pushlstring(L, text, length);
    return 1;
}

int GetSDPath(lua_State* L) {
    const std::string path = GetDocumentsPath();
    lua_pushlstring(L, path.data(), path.size());
    return 1;
}

int GetSchemeData(lua_State* L) {
    lua_pushstring(L, "");
    return 1;
}

int AdjustGetAdID(lua_State* L) {
    lua_pushstring(L, "windows no adid");
    return 1;
}

// A table of eight fields, each holding its own name, for example network = "network".
int AdjustAttribution2dx(lua_State* L) {
    static const char* const kKeys[] = {"trackerToken", "trackerName", "network",    "campaign",
                                        "adgroup",      "creative",    "clickLabel", "adid"};
    lua_createtable(L, 0, 8);
    for (const char* key : kKeys) {
        lua_pushstring(L, key);
        lua_setfield(L, -2, key);
    }
    return 1;
}

// Terminated by the null row that luaL_register looks for; both code-page names share copyText.
const luaL_Reg kGgFunctions[] = {
    {"setOrientation", setOrientation},
    {"clock", clock},
    {"BitO", BitO},
    {"WriteLog", WriteLog},
    {"DebugLog", DebugLog},
    {"CopyToClipboard", CopyToClipboard},
    {"UnLockScreen", UnLockScreen},
    {"SaveImageToPhotos", gg::SaveImageToPhotos},
    {"checkVPN", checkVPN},
    {"GBKTOUTF8", copyText},
    {"UTF8TOGBK", copyText},
    {"BufToTable", gg::BufToTable},
    {"TableToBuf", gg::TableToBuf},
    {"MD5", gg::MD5},
    {"EncryptMobileInfo", gg::EncryptMobileInfo},
    {"GetMobileInfo", gg::GetMobileInfo},
    {"NetTest", gg::NetTest},
    {"GetSDPath", GetSDPath},
    {"WriteVMID", gg::WriteVMID},
    {"WeiXinReg", noResults},
    {"SendMsgToWX", noResults},
    {"WeiXinShare", noResults},
    {"WeiXinOnce", gg::WeiXinOnce},
    {"LogonByWeiXin", noResults},
    {"GetWeiXinVer", noResults},
    {"GetSchemeData", GetSchemeData},
    {"shareToApp", noResults},
    {"AdjustStart", noResults},
    {"AdjustEvent", noResults},
    {"AdjustEventRevenue", noResults},
    {"AdjustGetAdID", AdjustGetAdID},
    {"AdjustAttribution2dx", AdjustAttribution2dx},
    {"AdjustgetGoogleAdId", noResults},
    {"hasInvalidChar", gg::hasInvalidChar},
    {"CopyToClipboardBMP", gg::CopyToClipboardBMP},
    {nullptr, nullptr},
};

}  // namespace

int buglyReportLuaException(lua_State* L) {
    std::string message;
    std::string traceback;
    // Both arguments must convert to strings, or nothing is written.
    if (luaToString(L, 1, &message) && luaToString(L, 2, &traceback)) {
        WriteLogLine(
            "\n代码错误信息Begin============================\n%s\n%s\n代码错误信息Begin======================"
            "======\n",
            message.c_str(), traceback.c_str());
    }
    return 0;
}

int luaopen_gg(lua_State* L) {
    // Leaves the gg table on top of the stack, which the next line relies on.
    luaL_register(L, "gg", kGgFunctions);
    // A null name adds these rows into the table on top, so both lists end up in gg.
    luaL_register(L, nullptr, kGgServiceFunctions);
    lua_pushcfunction(L, buglyReportLuaException);
    // Pops the function, leaving the gg table on top again for the single result.
    lua_setglobal(L, "buglyReportLuaException");
    return 1;
}
