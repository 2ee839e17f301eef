// The script engine manager.
#include "base/ScriptSupport.h"

#include "base/NotificationCenter.h"

namespace cocos2d {

namespace {
// The one manager, made by getInstance on first use and cleared by destroyInstance; the IfExists
// accessors only read this pointer.
ScriptEngineManager* g_manager = nullptr;
}

ScriptEngineManager* ScriptEngineManager::getInstance() {
    if (!g_manager) g_manager = new ScriptEngineManager();
    return g_manager;
}

ScriptEngineManager* ScriptEngineManager::getInstanceIfExists() {
    return g_manager;
}

ScriptEngineProtocol* ScriptEngineManager::getScriptEngineIfExists() {
    return g_manager ? g_manager->getScriptEngine() : nullptr;
}

void ScriptEngineManager::releaseScriptHandler(int handler) {
    if (ScriptEngineProtocol* engine = getScriptEngineIfExists()) engine->removeScriptHandler(handler);
}

void ScriptEngineManager::destroyInstance() {
    ScriptEngineManager* m = g_manager;
    if (!m) return;
    // The engine goes while the global still names the manager, so code reached from the engine's
    // teardown can still find the manager; the destructor's own removeScriptEngine call then finds
    // no engine and returns early.
    m->removeScriptEngine();
    g_manager = nullptr;
    delete m;
}

ScriptEngineManager::~ScriptEngineManager() {
    removeScriptEngine();
}

void ScriptEngineManager::setScriptEngine(ScriptEngineProtocol* engine) {
    // Setting the engine already held returns early, so it is not deleted and then kept.
    if (engine == _scriptEngine) return;
    removeScriptEngine();
    _scriptEngine = engine;
}

void ScriptEngineManager::removeScriptEngine() {
    if (!_scriptEngine) return;
    // Script observers hold handlers of this engine's state: they go first, while the engine can take the
    // handlers back.
    if (__NotificationCenter* centre = __NotificationCenter::getInstanceIfExists())
        centre->removeAllScriptObservers();
    ScriptEngineProtocol* engine = _scriptEngine;
    // Cleared before the delete, so getScriptEngineIfExists answers null to anything the engine's
    // destructor reaches.
    _scriptEngine = nullptr;
    delete engine;
}

void ScriptEngineManager::sendNodeEventToLua(Node* node, int action) {
    ScriptEngineProtocol* engine = getScriptEngineIfExists();
    if (!engine || !node) return;
    // The event carries this local's address, so it is valid only during the sendEvent call.
    int act = action;
    BasicScriptData data(node, &act);
    ScriptEvent event(kNodeEvent, &data);
    engine->sendEvent(&event);
}

}  // namespace cocos2d
