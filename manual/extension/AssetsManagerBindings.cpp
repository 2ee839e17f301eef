// cc.AssetsManager's Lua delegate and listeners for cc.AssetsManagerEx events.
#include "ExtensionManualMethods.h"
#include "LuaExtensionDelegates.h"

#include "cocos2d/ManualSupport.h"

#include "LuaScriptHandlerMgr.h"
#include "LuaStack.h"

#include "extension/AssetsManager.h"
#include "extension/AssetsManagerEx.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace manual {

namespace {

typedef ScriptHandlerMgr Mgr;

// Kind 0 progress, 1 success, 2 error; every kind shares the manager's one forwarding delegate, which the
// manager holds.
int AssetsManager_setDelegate(lua_State* L) {
    const char* name = "cc.AssetsManager:setDelegate";
    AssetsManager* manager = checkSelf<AssetsManager>(L, "cc.AssetsManager", name);
    expectCount(L, CountMessage::Standard, name, 2);
    int type = 0;
    if (!handlerTypeFor(Mgr::HANDLER_ASSETSMANAGER_PROGRESS, lua_tonumber(L, 3), &type)) return 0;
    auto* delegate = dynamic_cast<LuaAssetsManagerDelegateProtocol*>(manager->getDelegate());
    if (!delegate) {
        delegate = new LuaAssetsManagerDelegateProtocol();
        manager->setDelegate(delegate);
        delegate->release();
    }
    Mgr::getInstance()->addObjectHandler(static_cast<void*>(delegate), refHandler(L, 2), type);
    return 0;
}

// The handler is kept under the listener, so it goes when the listener does; each event reaches it through
// the Lua state running at that moment.
int EventListenerAssetsManagerEx_create(lua_State* L) {
    expectCount(L, CountMessage::SpaceBeforeNewline, "create", 2);
    AssetsManagerEx* manager = nullptr;
    if (!luaToObject(L, 2, "cc.AssetsManagerEx", &manager) || !manager) return 0;
    const int handler = refHandler(L, 3);
    auto* listener = EventListenerAssetsManagerEx::create(manager, [handler](EventAssetsManagerEx* event) {
        LuaStack* stack = currentStack();
        if (!stack || !event) return;
        stack->pushObject(event, "cc.EventAssetsManagerEx");
        stack->executeFunctionByHandler(handler, 1);
    });
    if (!listener) {
        releaseHandler(handler);
        return 0;
    }
    Mgr::getInstance()->addObjectHandler(listener, handler, Mgr::HANDLER_EVENT_CUSTOM);
    pushObject(L, listener, "cc.EventListenerAssetsManagerEx");
    return 1;
}

}  // namespace

const luaL_Reg kAssetsManagerManualMethods[] = {
    {"setDelegate", AssetsManager_setDelegate},
    {nullptr, nullptr},
};

const luaL_Reg kEventListenerAssetsManagerExManualMethods[] = {
    {"create", EventListenerAssetsManagerEx_create},
    {nullptr, nullptr},
};

}  // namespace manual
