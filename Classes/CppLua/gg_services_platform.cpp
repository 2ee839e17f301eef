// gg entries of platform services: secure address, customer-service chat, enciphered user-default strings.
#include "ChatLauncher.h"
#include "CppLua/gg_service_entries.h"
#include "CppLua/lua_global_api.h"
#include "EncryptedUserDefault.h"
#include "SecureAddress.h"

#include "LuaBasicConversions.h"
#include "ProgramLog.h"

#include <lua.hpp>

using gg::argCountIs;
using gg::checkedText;

// (host, port) -> address, port; no results when a host name needs the plug-in and it cannot be loaded.
int gg_GetSecIP(lua_State* L) {
    if (!argCountIs(L, 2)) return 0;
    std::string host = checkedText(L, 1);
    int port = 0;
    if (!luaToInt32(L, 2, &port)) return 0;
    SecureAddressPlugin* plugin = IsDottedQuadAddress(host) ? nullptr : GetSecureAddressPlugin();
    std::string address;
    int localPort = 0;
    if (!ResolveSecureAddress(host, port, plugin, address, localPort)) return 0;
    lua_pushlstring(L, address.data(), address.size());
    lua_pushnumber(L, localPort);
    return 2;
}

int gg_OpenQQ(lua_State*) {
    OpenQQ();
    return 0;
}

// (key, value, extra)
int gg_setStrForKeyEncrypt(lua_State* L) {
    if (!argCountIs(L, 3)) return 0;
    std::string key = checkedText(L, 1);
    std::string value = checkedText(L, 2);
    std::string extra = checkedText(L, 3);
    SetEncryptedString(key, value, extra);
    return 0;
}

// (key, extra) -> the deciphered string or ""
int gg_getStrForKeyEncrypt(lua_State* L) {
    if (!argCountIs(L, 2)) return 0;
    std::string key = checkedText(L, 1);
    std::string extra = checkedText(L, 2);
    std::string value = GetEncryptedString(key, extra);
    lua_pushlstring(L, value.data(), value.size());
    return 1;
}
