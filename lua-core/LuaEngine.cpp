// The Lua script engine: its lifetime, the forwarding to the stack and the generic operations.
#include "LuaEngine.h"

#include "tolua_fix.h"

#include "base/NotificationCenter.h"

namespace cocos2d {

namespace {
// The one default engine: getInstance creates and stores it, getInstanceIfExists only reads it,
// and the destructor clears it when the engine being destroyed is this one.
LuaEngine* g_defaultEngine = nullptr;
}

// Creates the engine on the first call only; init then gives it a new stack. Every later call
// returns the same pointer until that engine is destroyed.
LuaEngine* LuaEngine::getInstance() {
    if (!g_defaultEngine) {
        g_defaultEngine = new LuaEngine();
        g_defaultEngine->init();
    }
    return g_defaultEngine;
}

LuaEngine* LuaEngine::getInstanceIfExists() {
    return g_defaultEngine;
}

LuaEngine::~LuaEngine() {
    // Cleared first so that getInstanceIfExists cannot hand out an engine that is being torn down.
    if (g_defaultEngine == this) g_defaultEngine = nullptr;
    // Deleted by its owner while the manager still points here: the manager must not hand it out any more.
    if (ScriptEngineManager* mgr = ScriptEngineManager::getInstanceIfExists()) mgr->forgetScriptEngine(this);
    // The member is set to null before the release, so any forwarding method called after this
    // point sees no stack and returns its neutral value instead of touching the stack.
    LuaStack* stack = _stack;
    _stack = nullptr;
    if (stack) stack->release();
}

bool LuaEngine::init() {
    _stack = LuaStack::create();
    // This retain is the engine's own reference to the stack; the destructor's release is its only
    // pair.
    _stack->retain();
    return true;
}

void LuaEngine::removeObjectReference(Ref* object) {
    if (_stack) _stack->removeObjectReference(object);
    // The object's handlers are dropped from the handler manager even when there is no stack.
    ScriptHandlerMgr::getInstance()->removeObjectAllHandlers(object);
}

void LuaEngine::removeScriptHandler(int handler) {
    if (_stack) _stack->removeScriptHandler(handler);
}

int LuaEngine::copyScriptHandler(int handler) {
    // With no stack this gives -1, where the other forwarders give 0 or false.
    return _stack ? _stack->copyScriptHandler(handler) : -1;
}

int LuaEngine::executeString(const char* codes) {
    return _stack ? _stack->executeString(codes) : 0;
}

int LuaEngine::executeScriptFile(const char* filename) {
    return _stack ? _stack->executeScriptFile(filename) : 0;
}

int LuaEngine::executeGlobalFunction(const char* functionName) {
    return _stack ? _stack->executeGlobalFunction(functionName) : 0;
}

bool LuaEngine::handleAssert(const char* msg) {
    return _stack ? _stack->handleAssert(msg) : false;
}

bool LuaEngine::parseConfig(ConfigType type, const std::string& str) {
    if (!_stack) return false;
    lua_State* L = _stack->getLuaState();
    // The height is saved so that every path, whether the global is missing or the call succeeds
    // or fails, leaves the Lua stack as it found it, including any results the function returns.
    int top = lua_gettop(L);
    lua_getglobal(L, "__onParseConfig");
    if (!lua_isfunction(L, -1)) {
        lua_settop(L, top);
        return false;
    }
    _stack->pushInt(static_cast<int>(type));
    // The explicit length keeps the whole string, even one with embedded zero bytes.
    _stack->pushString(str.c_str(), static_cast<int>(str.size()));
    bool ok = _stack->executeFunction(2) != 0;
    lua_settop(L, top);
    return ok;
}

void LuaEngine::addSearchPath(const char* path) {
    if (_stack) _stack->addSearchPath(path);
}

void LuaEngine::addLuaLoader(lua_CFunction func) {
    if (_stack) _stack->addLuaLoader(func);
}

int LuaEngine::reload(const char* moduleFileName) {
    return _stack ? _stack->reload(moduleFileName) : 0;
}

int LuaEngine::callHandler(int handler, int numArgs) {
    // There is no stack test here; each caller in this file tests _stack before it calls.
    return _stack->executeFunctionByHandler(handler, numArgs);
}

int LuaEngine::executeNotificationEvent(__NotificationCenter* notificationCenter, const char* name) {
    if (!_stack || !notificationCenter || !name) return 0;
    int handler = notificationCenter->getObserverHandlerByName(name);
    // A handler of 0 means the name has no observer handler, so nothing is called.
    if (handler == 0) return 0;
    _stack->pushString(name);
    return callHandler(handler, 1);
}

int LuaEngine::executeSchedule(int handler, float dt, Node* /*node*/) {
    if (!_stack || handler == 0) return 0;
    _stack->pushFloat(dt);
    return callHandler(handler, 1);
}

// The handler gets the event name and, when there is a source, the source object typed by the
// given class name. A null or empty class name falls back to "cc.Ref".
int LuaEngine::executeEvent(int handler, const char* eventName, Ref* eventSource,
                            const char* eventSourceClassName) {
    if (!_stack || handler == 0) return 0;
    _stack->pushString(eventName);
    int numArgs = 1;
    if (eventSource) {
        _stack->pushObject(eventSource,
                           eventSourceClassName && *eventSourceClassName ? eventSourceClassName : "cc.Ref");
        numArgs = 2;
    }
    return callHandler(handler, numArgs);
}

}  // namespace cocos2d
