// The Lua call-func action.
#include "LuaCallFunc.h"

#include "LuaEngine.h"
#include "LuaScriptHandlerMgr.h"

#include "base/Autoreleased.h"
#include "base/ScriptSupport.h"

namespace cocos2d {

LuaCallFunc* LuaCallFunc::create(const std::function<void(void*, Node*)>& func) {
    return autoreleasedIfInit(new LuaCallFunc(), &LuaCallFunc::initWithFunction, func);
}

LuaCallFunc::~LuaCallFunc() {
    // Releases every handler registered for this action, including one that clone registered for a
    // copy.
    ScriptHandlerMgr::getInstance()->removeObjectAllHandlers(this);
}

bool LuaCallFunc::initWithFunction(const std::function<void(void*, Node*)>& func) {
    _functionLua = func;
    return true;
}

void LuaCallFunc::execute() {
    if (_functionLua) {
        auto fn = _functionLua;  // the callback may replace it
        fn(static_cast<void*>(this), getTarget());
    } else {
        // Without a Lua callable, the base class runs its own callback.
        CallFuncN::execute();
    }
}

LuaCallFunc* LuaCallFunc::clone() const {
    // Always a clone: the inits only store what they are given.
    auto* copy = autoreleased(new LuaCallFunc());
    // Each callable is set only when present; an empty one stays unset on the copy.
    if (_functionLua) copy->initWithFunction(_functionLua);
    if (_functionN) copy->CallFuncN::initWithFunction(_functionN);

    ScriptHandlerMgr* mgr = ScriptHandlerMgr::getInstance();
    // The manager is looked up with a non-const pointer, hence the const_cast.
    int handler = mgr->getObjectHandler(const_cast<LuaCallFunc*>(this), ScriptHandlerMgr::HANDLER_CALLFUNC);
    if (handler != 0) {
        ScriptEngineProtocol* engine = ScriptEngineManager::getScriptEngineIfExists();
        // Falls back to the Lua engine when the manager has no script engine.
        if (!engine) engine = LuaEngine::getInstanceIfExists();
        int copied = engine ? engine->copyScriptHandler(handler) : 0;
        // A failed copy (0) leaves the clone without a Lua handler, though it still runs any
        // stored callables.
        if (copied > 0) mgr->addObjectHandler(copy, copied, ScriptHandlerMgr::HANDLER_CALLFUNC);
    }
    return copy;
}

}  // namespace cocos2d
