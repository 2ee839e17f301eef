// The handler registry: per-object lists of (type, handler id) pairs.
#include "LuaScriptHandlerMgr.h"

#include "LuaEngine.h"

#include "base/Autoreleased.h"
#include "base/ScriptSupport.h"

#include <algorithm>

namespace cocos2d {

namespace {
ScriptHandlerMgr* g_scriptHandlerMgr = nullptr;

bool isPlatformResultType(int type) {
    return type >= ScriptHandlerMgr::HANDLER_PAY_RESULT && type <= ScriptHandlerMgr::HANDLER_WEIXIN_ONCE;
}
}  // namespace

ScriptHandlerMgr* ScriptHandlerMgr::getInstance() {
    if (!g_scriptHandlerMgr) g_scriptHandlerMgr = new ScriptHandlerMgr();
    return g_scriptHandlerMgr;
}

void ScriptHandlerMgr::destroyInstance() {
    delete g_scriptHandlerMgr;
    g_scriptHandlerMgr = nullptr;
}

void ScriptHandlerMgr::releaseHandler(int handler) {
    // Only an engine that exists is asked: a release can run from a destructor after the engine died.
    ScriptEngineProtocol* engine = ScriptEngineManager::getScriptEngineIfExists();
    if (!engine) engine = LuaEngine::getInstanceIfExists();
    if (engine) engine->removeScriptHandler(handler);
}

int ScriptHandlerMgr::getObjectHandler(void* object, int handlerType) const {
    if (!object || _mapObjectHandlers.empty()) return 0;
    auto it = _mapObjectHandlers.find(object);
    if (it == _mapObjectHandlers.end()) return 0;
    for (const auto& pair : it->second)
        if (pair.first == handlerType) return pair.second;
    return 0;
}

void ScriptHandlerMgr::addObjectHandler(void* object, int handler, int handlerType) {
    if (!object) return;
    removeObjectHandler(object, handlerType);
    _mapObjectHandlers[object].emplace_back(handlerType, handler);
}

int ScriptHandlerMgr::addCustomHandler(void* object, int handler) {
    if (!object) return 0;
    int type = HANDLER_CUSTOM_FIRST;
    auto it = _mapObjectHandlers.find(object);
    if (it != _mapObjectHandlers.end()) {
        for (const auto& pair : it->second)
            if (pair.first >= HANDLER_CUSTOM_FIRST && pair.first + 1 > type) type = pair.first + 1;
    }
    // The platform-result types are looked up by their fixed numbers; a custom handler must never shadow
    // them.
    while (isPlatformResultType(type))
        ++type;
    _mapObjectHandlers[object].emplace_back(type, handler);
    return type;
}

void ScriptHandlerMgr::removeObjectHandler(void* object, int handlerType) {
    if (!object || _mapObjectHandlers.empty()) return;
    auto it = _mapObjectHandlers.find(object);
    if (it == _mapObjectHandlers.end()) return;
    auto& pairs = it->second;
    auto found = std::find_if(pairs.begin(), pairs.end(),
                              [handlerType](const HandlerPair& p) { return p.first == handlerType; });
    if (found == pairs.end()) return;
    int handler = found->second;
    pairs.erase(found);
    releaseHandler(handler);
}

void ScriptHandlerMgr::removeObjectAllHandlers(void* object) {
    if (!object || _mapObjectHandlers.empty()) return;
    auto it = _mapObjectHandlers.find(object);
    if (it == _mapObjectHandlers.end()) return;
    // Taken out first: a release may run Lua collectors that reach the registry again.
    VecHandlerPairs pairs = std::move(it->second);
    _mapObjectHandlers.erase(it);
    for (const auto& pair : pairs)
        releaseHandler(pair.second);
}

ScheduleHandlerDelegate* ScheduleHandlerDelegate::create() {
    return autoreleased(new ScheduleHandlerDelegate());
}

}  // namespace cocos2d
