// The live set of script-made sockets, their deferred deletion and the close-down at a Lua restart.
#include "CppLua/LuaSocketSet.h"

#include "ClassesLimits.h"

#include "MainScene.h"
#include "ProgramLog.h"
#include "Socket/ClientSocket.h"

#include "LuaScriptHandlerMgr.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <unordered_map>
#include <vector>

namespace luasocket {
namespace {

struct Entry {
    CClientSocket* socket;
    unsigned int id;  // tells the socket from a later one that happens to get the same address
    ScriptHandlerIds handlers{};
};

// Keyed by the engine-object address, which is what a Lua box holds.
std::unordered_map<const void*, Entry>& liveSockets() {
    static std::unordered_map<const void*, Entry> sockets;
    return sockets;
}

const void* keyOf(const CClientSocket* socket) {
    return static_cast<const cocos2d::Ref*>(socket);
}

bool isSame(const void* key, unsigned int id) {
    auto it = liveSockets().find(key);
    return it != liveSockets().end() && it->second.id == id;
}

std::uintptr_t addressOf(const CClientSocket* socket) {
    return reinterpret_cast<std::uintptr_t>(socket);
}

// The timer key; the full address, so no two live sockets share one.
std::string deleteKey(const CClientSocket* socket) {
    char key[64];
    std::snprintf(key, sizeof key, "lua_mySocket_del_%" PRIxPTR, addressOf(socket));
    return key;
}

void destroy(CClientSocket* socket) {
    liveSockets().erase(keyOf(socket));
    WriteDebugLine("delete pSocket;%" PRIxPTR, addressOf(socket));
    // The registry is asked directly: the object's own clean-up reaches it only through a running engine.
    cocos2d::ScriptHandlerMgr::getInstance()->removeObjectAllHandlers(socket);
    socket->release();
}

}  // namespace

CClientSocket* CreateSocket() {
    CClientSocket* socket = nullptr;
    try {
        socket = new CClientSocket();
        liveSockets().emplace(keyOf(socket), Entry{socket, socket->_ID, {}});
    } catch (const std::exception&) {
        if (socket) socket->release();
        return nullptr;
    }
    return socket;
}

CClientSocket* FindLive(const void* refAddress) {
    if (!refAddress) return nullptr;
    auto it = liveSockets().find(refAddress);
    return it == liveSockets().end() ? nullptr : it->second.socket;
}

ScriptHandlerIds ReplaceHandlerIds(CClientSocket* socket, const ScriptHandlerIds& ids) {
    auto it = socket ? liveSockets().find(keyOf(socket)) : liveSockets().end();
    if (it == liveSockets().end() || it->second.socket != socket) return {};
    ScriptHandlerIds previous = it->second.handlers;
    it->second.handlers = ids;
    return previous;
}

void Discard(CClientSocket* socket) {
    if (socket && FindLive(keyOf(socket)) == socket) destroy(socket);
}

DeleteRequest RequestDelete(CClientSocket* socket) {
    if (!socket || FindLive(keyOf(socket)) != socket || !CClientSocket::IsMySocket(socket)) {
        WriteDebugLine("非法ClientSocket请求释放,可能代码有问题");
        return DeleteRequest::Refused;
    }
    if (socket->IsDeleting()) {
        WriteDebugLine("ClientSocket已经请求是否,忽略此次");
        return DeleteRequest::AlreadyRequested;
    }
    WriteDebugLine("%" PRIxPTR ":lua_mySocket_del", addressOf(socket));
    socket->Close(false);
    socket->SetDeleting(true);
    MainScene* scene = MainScene::getInstance();
    if (!scene) {
        // Nothing to wait for: the connection's thread no longer touches the object once it is closed.
        destroy(socket);
        return DeleteRequest::Scheduled;
    }
    const void* key = keyOf(socket);
    const unsigned int id = socket->_ID;
    scene->scheduleOnceAnyScene(
        [key, id](float) {
            if (isSame(key, id)) destroy(liveSockets().at(key).socket);
        },
        kSocketDeleteDelaySeconds, deleteKey(socket));
    return DeleteRequest::Scheduled;
}

void CloseAllForRestart() {
    std::vector<CClientSocket*> sockets;
    for (const auto& entry : liveSockets())
        sockets.push_back(entry.second.socket);
    for (CClientSocket* socket : sockets) {
        if (socket->IsDeleting()) {
            if (MainScene* scene = MainScene::getInstance()) scene->unschedule(deleteKey(socket));
        }
        socket->Close(false);
        destroy(socket);
    }
}

std::size_t LiveCount() {
    return liveSockets().size();
}

}  // namespace luasocket
