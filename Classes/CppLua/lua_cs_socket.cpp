// The methods of cs.Socket: argument checks and conversions around CClientSocket and the live socket set.
#include "CppLua/lua_cs_socket.h"

#include "ClassesLimits.h"
#include "CppLua/LuaSocketSet.h"
#include "CppLua/TableToBuf.h"
#include "ProgramLog.h"
#include "Socket/ClientSocket.h"
#include "Socket/Packet.h"

#include "LuaBasicConversions.h"
#include "LuaEngine.h"
#include "LuaScriptHandlerMgr.h"
#include "LuaTypeNames.h"
#include "cocos2d/ManualSupport.h"
#include "tolua_fix.h"

#include <algorithm>
#include <array>
#include <cinttypes>
#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>

namespace {

constexpr const char* kSocketClass = "cs.Socket";
constexpr const char* kBaseClass = "cc.Ref";
constexpr int kDefaultPack = 8;

std::uintptr_t addressOf(const CClientSocket* socket) {
    return reinterpret_cast<std::uintptr_t>(socket);
}

// The object of a colon call: a live socket boxed as cs.Socket, else null (the method then does nothing).
CClientSocket* self(lua_State* L) {
    if (lua_gettop(L) < 1 || !luaIsUsertype(L, 1, kSocketClass, 0)) return nullptr;
    return luasocket::FindLive(tolua_tousertype(L, 1, nullptr));
}

int create(lua_State* L) {
    CClientSocket* socket = luasocket::CreateSocket();
    if (!socket) {
        lua_pushnil(L);
        return 1;
    }
    WriteDebugLine("%" PRIxPTR ":lua_mySocket_create", addressOf(socket));
    objectToLua(L, kSocketClass, socket);
    if (lua_isnil(L, -1)) luasocket::Discard(socket);
    return 1;
}

int del(lua_State* L) {
    if (lua_gettop(L) != 1) return 0;
    luasocket::RequestDelete(self(L));
    return 0;
}

int connect(lua_State* L) {
    const int argc = lua_gettop(L);
    if (argc != 3 && argc != 4) return 0;
    CClientSocket* socket = self(L);
    if (!socket) return 0;
    std::string host;
    int port = 0;
    int timeout = kScriptKeepAliveSeconds;
    const bool converted =
        luaToString(L, 2, &host) && luaToInt32(L, 3, &port) && (argc < 4 || luaToInt32(L, 4, &timeout));
    WriteDebugLine("%" PRIxPTR ":lua_mySocket_connect", addressOf(socket));
    // A socket waiting for its deletion stays closed: a connection made now would be cut when it goes.
    const bool started = converted && !socket->IsDeleting() && socket->Connect(host, port, timeout);
    lua_pushboolean(L, started ? 1 : 0);
    return 1;
}

int close(lua_State* L) {
    if (lua_gettop(L) != 2) return 0;
    CClientSocket* socket = self(L);
    bool notify = false;
    if (!socket || !luaToBoolean(L, 2, &notify)) return 0;
    WriteDebugLine("%" PRIxPTR ":lua_mySocket_close", addressOf(socket));
    socket->Close(notify);
    return 0;
}

int getstate(lua_State* L) {
    if (lua_gettop(L) != 1) return 0;
    CClientSocket* socket = self(L);
    if (!socket) return 0;
    lua_pushinteger(L, socket->GetSocketState());
    return 1;
}

// The native handlers call the scripts' functions by id through whatever Lua state is current when they run;
// an id of a state that has gone finds no function there. The ids stay registered with the object until it
// dies, but the functions of replaced handlers can never be called again, so their references are released
// at once: a script that sets its handlers on every reconnect keeps no old closures alive.
int setCallBack(lua_State* L) {
    if (lua_gettop(L) != 4) return 0;
    CClientSocket* socket = self(L);
    if (!socket) return 0;
    const int onConnect = toluafix_ref_function(L, 2, 0);
    const int onRead = toluafix_ref_function(L, 3, 0);
    const int onClose = toluafix_ref_function(L, 4, 0);

    CClientSocket::ConnectHandler connectHandler;
    if (onConnect) {
        connectHandler = [onConnect](int code) {
            cocos2d::LuaStack* stack = manual::currentStack();
            if (!stack) return;
            stack->pushInt(code);
            stack->executeFunctionByHandler(onConnect, 1);
        };
    }
    CClientSocket::ReadHandler readHandler;
    if (onRead) {
        // Always true: a script error must not close the connection.
        readHandler = [onRead](std::uint16_t main, std::uint16_t sub, const void* data, std::uint16_t size) {
            cocos2d::LuaStack* stack = manual::currentStack();
            if (!stack) return true;
            stack->pushInt(main);
            stack->pushInt(sub);
            stack->pushString(data ? static_cast<const char*>(data) : "", data ? size : 0);
            stack->pushInt(size);
            stack->executeFunctionByHandler(onRead, 4);
            return true;
        };
    }
    CClientSocket::CloseHandler closeHandler;
    if (onClose) {
        closeHandler = [onClose]() {
            if (cocos2d::LuaStack* stack = manual::currentStack())
                stack->executeFunctionByHandler(onClose, 0);
        };
    }
    socket->SetCallBack(std::move(connectHandler), std::move(readHandler), std::move(closeHandler));
    for (int replaced : luasocket::ReplaceHandlerIds(socket, {onConnect, onRead, onClose})) {
        if (replaced) toluafix_unref_function(L, replaced);
    }

    // The ids belong to the object and are released with it.
    cocos2d::ScriptHandlerMgr* handlers = cocos2d::ScriptHandlerMgr::getInstance();
    for (int id : {onConnect, onRead, onClose}) {
        if (id) handlers->addCustomHandler(socket, id);
    }
    return 0;
}

int SendData(lua_State* L) {
    const int argc = lua_gettop(L);
    if (argc != 3 && argc != 5) return 0;
    CClientSocket* socket = self(L);
    if (!socket || socket->IsDeleting()) return 0;
    int main = 0;
    int sub = 0;
    if (!luaToInt32(L, 2, &main) || !luaToInt32(L, 3, &sub)) return 0;
    const char* data = nullptr;
    std::size_t length = 0;
    if (argc == 5) {
        data = luaL_checklstring(L, 4, &length);
        // The length argument must be a number, but the string's own length is what is sent.
        int stated = 0;
        if (!luaToInt32(L, 5, &stated)) return 0;
    }
    // Checked before the size is narrowed to the wire's 16 bits.
    if (length > SOCKET_BODY_MAX) return 0;
    socket->SendData(static_cast<std::uint16_t>(main), static_cast<std::uint16_t>(sub), data,
                     static_cast<std::uint16_t>(length));
    return 0;
}

int SendDataT(lua_State* L) {
    const int argc = lua_gettop(L);
    if (argc != 3 && argc < 5) return 0;
    if (argc > 7) return 0;
    CClientSocket* socket = self(L);
    if (!socket || socket->IsDeleting()) return 0;
    int main = 0;
    int sub = 0;
    if (!luaToInt32(L, 2, &main) || !luaToInt32(L, 3, &sub)) return 0;
    ByteAlignState bali;
    bali.pack = kDefaultPack;
    // Larger than any body, so an over-long record is refused whole.
    std::array<char, SOCKET_RECORD_BUFFER> buffer{};
    if (argc >= 5) {
        if (!lua_istable(L, 4) || lua_type(L, 5) != LUA_TSTRING) return 0;
        if (argc >= 6 && !luaToInt32(L, 6, &bali.pack)) return 0;
        const int typesIndex = argc == 7 && lua_istable(L, 7) ? 7 : 0;
        std::size_t depictLength = 0;
        const char* depict = lua_tolstring(L, 5, &depictLength);
        // A field that fails is written as zeros; the record goes out anyway.
        TableToBufOrRaise(L, 4, buffer.data(), static_cast<std::int64_t>(buffer.size()),
                          std::string_view(depict, depictLength), bali, typesIndex);
    }
    const auto length =
        static_cast<std::size_t>(std::clamp<std::int64_t>(bali.curpos, 0, SOCKET_RECORD_BUFFER));
    if (length > SOCKET_BODY_MAX) return 0;
    socket->SendData(static_cast<std::uint16_t>(main), static_cast<std::uint16_t>(sub), buffer.data(),
                     static_cast<std::uint16_t>(length));
    return 0;
}

const luaL_Reg kSocketMethods[] = {
    {"create", create},     {"del", del},
    {"connect", connect},   {"close", close},
    {"getstate", getstate}, {"setCallBack", setCallBack},
    {"SendData", SendData}, {"SendDataT", SendDataT},
    {nullptr, nullptr},
};

}  // namespace

int lua_register_cs_Socket(lua_State* L) {
    if (!L) return 0;
    const int top = lua_gettop(L);
    tolua_open(L);
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    tolua_module(L, "cs", 0);
    tolua_beginmodule(L, "cs");
    tolua_usertype(L, kSocketClass);
    // A base that this state never declared would make tolua++ index a missing metatable.
    tolua_cclass(L, "Socket", kSocketClass, toluafix_isregistered(L, kBaseClass) ? kBaseClass : "", nullptr);
    tolua_beginmodule(L, "Socket");
    for (const luaL_Reg* method = kSocketMethods; method->name; ++method)
        tolua_function(L, method->name, method->func);
    tolua_endmodule(L);
    luaTypeNames[typeid(CClientSocket).name()] = kSocketClass;
    luaTypeCasts["Socket"] = kSocketClass;
    tolua_endmodule(L);
    tolua_endmodule(L);
    lua_settop(L, top);
    return 0;
}

void CloseLuaSocketsForRestart() {
    luasocket::CloseAllForRestart();
}
