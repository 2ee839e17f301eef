// cc.Control: Lua handlers for control events, one per event bit.
#include "ExtensionManualMethods.h"

#include "cocos2d/ManualSupport.h"

#include "LuaEngine.h"
#include "LuaNumbers.h"
#include "LuaScriptHandlerMgr.h"
#include "LuaStack.h"

#include "extension/Control.h"

using namespace cocos2d;
using cocos2d::extension::Control;

namespace manual {

namespace {

typedef ScriptHandlerMgr Mgr;

int eventMask(lua_State* L, int lo) {
    return luacore::saturatingTruncate<int>(lua_tonumber(L, lo));
}

// Each set bit gets a reference of its own (the first the one the script gave, the others copies of the
// same function), so removing the handler of one event leaves the others working.
int Control_registerControlEventHandler(lua_State* L) {
    const char* name = "cc.Control:registerControlEventHandler";
    Control* control = checkSelf<Control>(L, "cc.Control", name);
    expectCount(L, CountMessage::ControlFunction, name, 2);
    const int handler = refHandler(L, 2);
    const int mask = eventMask(L, 3);
    bool stored = false;
    for (int i = 0; i < Control::kEventTypeCount; ++i) {
        if (!(mask & (1 << i))) continue;
        int id = handler;
        if (stored && handler != 0) {
            LuaStack* stack = currentStack();
            id = stack ? stack->copyScriptHandler(handler) : 0;
            if (id < 0) id = 0;
        }
        Mgr::getInstance()->addObjectHandler(control, id, Mgr::HANDLER_CONTROL_EVENT + i);
        stored = true;
    }
    if (!stored) releaseHandler(handler);
    return 0;
}

// Only the lowest event bit of the mask is looked at.
int Control_unregisterControlEventHandler(lua_State* L) {
    const char* name = "cc.Control:unregisterControlEventHandler";
    Control* control = checkSelf<Control>(L, "cc.Control", name);
    expectCount(L, CountMessage::ControlFunctionWide, name, 1);
    const int mask = eventMask(L, 2);
    for (int i = 0; i < Control::kEventTypeCount; ++i) {
        if (mask & (1 << i)) {
            Mgr::getInstance()->removeObjectHandler(control, Mgr::HANDLER_CONTROL_EVENT + i);
            break;
        }
    }
    return 0;
}

}  // namespace

const luaL_Reg kControlManualMethods[] = {
    {"registerControlEventHandler", Control_registerControlEventHandler},
    {"unregisterControlEventHandler", Control_unregisterControlEventHandler},
    {nullptr, nullptr},
};

}  // namespace manual
