// cc.EventListenerFocus from scripts: creation, one Lua handler of focus changes (handler type 57), and
// clones that get their own reference to the same function.
#include "UiCallbacks.h"
#include "UiManual.h"

#include "LuaScriptHandlerMgr.h"
#include "cocos2d/ManualSupport.h"

#include "base/EventListenerFocus.h"
#include "base/ScriptSupport.h"
#include "ui/UIWidget.h"

using namespace cocos2d;

namespace manual {

namespace {

const char* const kFocusListener = "cc.EventListenerFocus";

// The listener's focus callback calls the handler with (widget that lost, widget that gained the focus).
void bindFocusCallback(EventListenerFocus* listener, int handler) {
    listener->onFocusChanged = [handler](ui::Widget* lost, ui::Widget* gained) {
        callHandler(handler, [&](LuaStack* stack) {
            stack->pushObject(lost, "ccui.Widget");
            stack->pushObject(gained, "ccui.Widget");
            return 2;
        });
    };
}

int EventListenerFocus_create(lua_State* L) {
    const char* name = "cc.EventListenerFocus:create";
    expectCount(L, CountMessage::Standard, name, 0);
    EventListenerFocus* listener = EventListenerFocus::create();
    if (!listener) return 0;
    pushObject(L, listener, kFocusListener);
    return 1;
}

int EventListenerFocus_registerScriptHandler(lua_State* L) {
    const char* name = "cc.EventListenerFocus:registerScriptHandler";
    auto* self = checkSelf<EventListenerFocus>(L, kFocusListener, name);
    expectCount(L, CountMessage::Standard, name, 1);
    const int handler = refHandler(L, 2);
    ScriptHandlerMgr::getInstance()->addObjectHandler(self, handler, ScriptHandlerMgr::HANDLER_EVENT_FOCUS);
    bindFocusCallback(self, handler);
    return 0;
}

int EventListenerFocus_clone(lua_State* L) {
    const char* name = "cc.EventListenerFocus:clone";
    auto* self = checkSelf<EventListenerFocus>(L, kFocusListener, name);
    expectCount(L, CountMessage::Standard, name, 0);
    EventListenerFocus* clone = EventListenerFocus::create();
    if (!clone) return 0;
    // Only the Lua handler is carried over, as a second reference to the same function.
    ScriptHandlerMgr* mgr = ScriptHandlerMgr::getInstance();
    const int handler = mgr->getObjectHandler(self, ScriptHandlerMgr::HANDLER_EVENT_FOCUS);
    ScriptEngineProtocol* engine = ScriptEngineManager::getScriptEngineIfExists();
    if (handler != 0 && engine) {
        const int copy = engine->copyScriptHandler(handler);
        if (copy > 0) {
            mgr->addObjectHandler(clone, copy, ScriptHandlerMgr::HANDLER_EVENT_FOCUS);
            bindFocusCallback(clone, copy);
        }
    }
    pushObject(L, clone, kFocusListener);
    return 1;
}

const luaL_Reg kFocusListenerMethods[] = {
    {"create", EventListenerFocus_create},
    {"registerScriptHandler", EventListenerFocus_registerScriptHandler},
    {"clone", EventListenerFocus_clone},
    {nullptr, nullptr},
};

}  // namespace

void installFocusListenerManualMethods(lua_State* L) {
    addMethods(L, kFocusListener, kFocusListenerMethods);
}

}  // namespace manual
