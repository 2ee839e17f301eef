// The hv library: argument checks and conversions around the main scene's restart and payment slot.
#include "CppLua/lua_hv.h"

#include "CppLua/lua_cs_socket.h"
#include "MainScene.h"
#include "ProgramLog.h"

#include "LuaBasicConversions.h"
#include "LuaEngine.h"
#include "LuaScriptHandlerMgr.h"
#include "cocos2d/ManualSupport.h"
#include "tolua_fix.h"

#include <lua.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

// The delay of a restart asked for without one.
constexpr double kDefaultReloadDelay = 0.001;
constexpr int kAppVersion = 300;
constexpr const char* kPayUnknownMode = "支付失败!未知支付模式";

// A script's number as a float, saturating where a float ends (NaN stays NaN).
float toFloat(double value) {
    if (std::isnan(value)) return static_cast<float>(value);
    constexpr double largest = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(value, -largest, largest));
}

int GetMainScene(lua_State* L) {
    const int argc = lua_gettop(L);
    if (argc != 0) {
        WriteDebugLine("%s has wrong number of arguments: %d, was expecting %d\n", "lua_gf_GetGameFrameWnd",
                       argc, 0);
        return 0;
    }
    objectToLua(L, "cc.Scene", MainScene::getInstance());
    return 1;
}

// The restart always happens on a later tick: the state this function runs in must outlive its caller.
int ReloadLuaAfter(lua_State* L) {
    double delay = kDefaultReloadDelay;
    if (lua_gettop(L) == 1) {
        double given = 0.0;
        if (luaToNumber(L, 1, &given)) delay = given;
    }
    if (MainScene* scene = MainScene::getInstance()) scene->restartLuaAfter(toFloat(delay));
    return 0;
}

// The payment handler's seven values: the code and text of the result, then the request as the script gave
// it.
void callPayHandler(int handler, const MainScene::PayRequest& request, int code, const char* text) {
    cocos2d::LuaStack* stack = manual::currentStack();
    if (!stack) return;
    stack->pushInt(code);
    stack->pushString(text ? text : "");
    stack->pushLong(static_cast<long>(request.argument1));
    stack->pushLong(static_cast<long>(request.argument2));
    stack->pushLong(static_cast<long>(request.argument4));
    stack->pushInt(request.argument6);
    stack->pushFloat(request.price);
    stack->executeFunctionByHandler(handler, 7);
}

// Desktop builds have no payment channel: every request fails at once.
int PayByType(lua_State* L) {
    if (lua_gettop(L) != 7) return 0;
    MainScene::PayRequest request;
    unsigned int argument1 = 0, argument2 = 0, argument4 = 0;
    std::string argument3;  // read for its check only; the desktop has no use for it
    double price = 0.0;
    int argument6 = 0;
    const bool converted = luaToUint32(L, 1, &argument1) && luaToUint32(L, 2, &argument2) &&
                           luaToString(L, 3, &argument3) && luaToUint32(L, 4, &argument4) &&
                           luaToNumber(L, 5, &price) && luaToInt32(L, 6, &argument6);
    if (!converted || !lua_isfunction(L, 7)) return 0;
    MainScene* scene = MainScene::getInstance();
    if (!scene) return 0;

    cocos2d::ScriptHandlerMgr* handlers = cocos2d::ScriptHandlerMgr::getInstance();
    if (scene->onPayResult) {
        handlers->removeObjectHandler(scene, cocos2d::ScriptHandlerMgr::HANDLER_PAY_RESULT);
        scene->onPayResult = nullptr;
    }
    request.argument1 = argument1;
    request.argument2 = argument2;
    request.argument4 = argument4;
    request.argument6 = argument6;
    request.price = toFloat(price);
    scene->payRequest = request;

    const int handler = toluafix_ref_function(L, 7, 0);
    scene->onPayResult = [handler, request](int code, const char* text) {
        callPayHandler(handler, request, code, text);
    };
    handlers->addObjectHandler(scene, handler, cocos2d::ScriptHandlerMgr::HANDLER_PAY_RESULT);

    // Through a copy: the handler may ask for another payment, which replaces the slot while it runs.
    MainScene::ResultCallback result = scene->onPayResult;
    result(0, kPayUnknownMode);
    return 0;
}

int AppVersion(lua_State* L) {
    if (lua_gettop(L) != 0) return 0;
    lua_pushinteger(L, kAppVersion);
    return 1;
}

int IsAppStore(lua_State* L) {
    lua_pushboolean(L, 1);
    return 1;
}

const luaL_Reg kHvFunctions[] = {
    {"GetMainScene", GetMainScene}, {"ReloadLuaAfter", ReloadLuaAfter}, {"PayByType", PayByType},
    {"AppVersion", AppVersion},     {"IsAppStore", IsAppStore},         {nullptr, nullptr},
};

}  // namespace

int luaopen_hv(lua_State* L) {
    luaL_register(L, "hv", kHvFunctions);
    lua_register_cs_Socket(L);
    return 1;
}
