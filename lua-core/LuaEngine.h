// The engine's script engine for Lua: forwards to its LuaStack and dispatches engine events to Lua handlers.
#pragma once

#include "LuaEventRecords.h"
#include "LuaScriptHandlerMgr.h"
#include "LuaStack.h"

#include "base/ScriptSupport.h"

#include <functional>
#include <string>

namespace cocos2d {

class LuaEngine : public ScriptEngineProtocol {
public:
    // The engine, made (with a new stack and Lua state) on first use.
    static LuaEngine* getInstance();
    // The engine if one exists; never makes one (for destructors and release paths).
    static LuaEngine* getInstanceIfExists();

    ~LuaEngine() override;

    LuaStack* getLuaStack() { return _stack; }

    ccScriptType getScriptType() override { return kScriptTypeLua; }
    void removeObjectReference(Ref* object) override;
    void removeScriptHandler(int handler) override;
    int copyScriptHandler(int handler) override;
    int executeString(const char* codes) override;
    int executeScriptFile(const char* filename) override;
    int executeGlobalFunction(const char* functionName) override;
    int sendEvent(ScriptEvent* evt) override;
    bool handleAssert(const char* msg) override;
    bool parseConfig(ConfigType type, const std::string& str) override;

    virtual void addSearchPath(const char* path);
    virtual void addLuaLoader(lua_CFunction func);
    virtual int reload(const char* moduleFileName);
    int executeNotificationEvent(__NotificationCenter* notificationCenter, const char* name) override;
    int executeSchedule(int handler, float dt, Node* node = nullptr) override;
    virtual int executeEvent(int handler, const char* eventName, Ref* eventSource = nullptr,
                             const char* eventSourceClassName = nullptr);
    // Types 27-29 with results; the reader takes and pops them. Other types give 0.
    virtual int handleEvent(int type, void* data, int numResults,
                            const std::function<void(lua_State*, int)>& func);
    // Listener, table-view, armature and assets-manager events (data: ObjectScriptEventData of the handler's
    // object and the type's record).
    virtual int handleEvent(int type, void* data);

protected:
    LuaEngine() = default;
    bool init();

private:
    int handleNodeEvent(void* data);
    int handleMenuClickedEvent(void* data);
    int handleCallFuncActionEvent(void* data);
    int handleScheduler(void* data);
    int handleTouchEvent(void* data);
    int handleTouchesEvent(void* data);
    int handleKeypadEvent(void* data);
    int handleAccelerometerEvent(void* data);
    int handleCommonEvent(void* data);
    int handlerControlEvent(void* data);

    int handleTableViewEvent(int type, void* data);
    int handleTableViewEvent(int type, void* data, int numResults,
                             const std::function<void(lua_State*, int)>& func);
    int handleAssetsManagerEvent(int type, void* data);
    int handleArmatureWrapper(int type, void* data);
    int handleEventAcc(void* data);
    int handleEventKeyboard(int type, void* data);
    int handleEventTouch(int type, void* data);
    int handleEventTouches(int type, void* data);
    int handleEventMouse(int type, void* data);
    int handleEventCustom(void* data);

    // Calls the handler with the n values on top and restores the height found below them.
    int callHandler(int handler, int numArgs);

    LuaStack* _stack = nullptr;
};

}  // namespace cocos2d
