// Listener callbacks: each captures only the listener and a handler type, and asks the Lua engine at call
// time, so a handler registered again later is reached without binding anew and a Lua restart leaves no
// stale state behind.
#include "ListenerCallbacks.h"

#include "LuaEngine.h"
#include "LuaEventRecords.h"
#include "LuaScriptHandlerMgr.h"

#include "base/Autoreleased.h"
#include "base/EventCustom.h"
#include "base/EventListenerAcceleration.h"
#include "base/EventListenerCustom.h"
#include "base/EventListenerKeyboard.h"
#include "base/EventListenerMouse.h"
#include "base/EventListenerTouch.h"
#include "base/ScriptSupport.h"

#include <vector>

using namespace cocos2d;

namespace manual {

namespace {

typedef ScriptHandlerMgr Mgr;

// Hands (listener, record) to the running Lua engine; 0 without one. The callbacks pass their captures by
// value, so nothing of the calling closure is touched after a handler replaced it.
int sendToLua(EventListener* listener, int type, void* record) {
    LuaEngine* engine = LuaEngine::getInstanceIfExists();
    if (!engine) return 0;
    ObjectScriptEventData data(listener, record);
    return engine->handleEvent(type, &data);
}

void keyEvent(EventListener* listener, int type, EventKeyboard::KeyCode code, Event* event) {
    LuaEventKeyboarData record(static_cast<int>(code), event);
    sendToLua(listener, type, &record);
}

void mouseEvent(EventListener* listener, int type, EventMouse* event) {
    LuaEventMouseData record(event);
    sendToLua(listener, type, &record);
}

bool touchEvent(EventListener* listener, int type, Touch* touch, Event* event) {
    LuaEventTouchData record(touch, event);
    return sendToLua(listener, type, &record) != 0;
}

void touchesEvent(EventListener* listener, int type, const std::vector<Touch*>& touches, Event* event) {
    LuaEventTouchesData record(touches, event);  // a copy: the engine may change its vector meanwhile
    sendToLua(listener, type, &record);
}

}  // namespace

bool bindListenerCallback(EventListenerKeyboard* listener, int type) {
    auto callback = [listener, type](EventKeyboard::KeyCode code, Event* event) {
        keyEvent(listener, type, code, event);
    };
    switch (type) {
        case Mgr::HANDLER_EVENT_KEYBOARD_PRESSED:
            listener->onKeyPressed = callback;
            return true;
        case Mgr::HANDLER_EVENT_KEYBOARD_RELEASED:
            listener->onKeyReleased = callback;
            return true;
        default:
            return false;
    }
}

bool bindListenerCallback(EventListenerMouse* listener, int type) {
    auto callback = [listener, type](EventMouse* event) { mouseEvent(listener, type, event); };
    switch (type) {
        case Mgr::HANDLER_EVENT_MOUSE_DOWN:
            listener->onMouseDown = callback;
            return true;
        case Mgr::HANDLER_EVENT_MOUSE_UP:
            listener->onMouseUp = callback;
            return true;
        case Mgr::HANDLER_EVENT_MOUSE_MOVE:
            listener->onMouseMove = callback;
            return true;
        case Mgr::HANDLER_EVENT_MOUSE_SCROLL:
            listener->onMouseScroll = callback;
            return true;
        default:
            return false;
    }
}

bool bindListenerCallback(EventListenerTouchOneByOne* listener, int type) {
    auto callback = [listener, type](Touch* touch, Event* event) {
        touchEvent(listener, type, touch, event);
    };
    switch (type) {
        case Mgr::HANDLER_EVENT_TOUCH_BEGAN:
            // Claims the touch when the handler answers true.
            listener->onTouchBegan = [listener, type](Touch* touch, Event* event) {
                return touchEvent(listener, type, touch, event);
            };
            return true;
        case Mgr::HANDLER_EVENT_TOUCH_MOVED:
            listener->onTouchMoved = callback;
            return true;
        case Mgr::HANDLER_EVENT_TOUCH_ENDED:
            listener->onTouchEnded = callback;
            return true;
        case Mgr::HANDLER_EVENT_TOUCH_CANCELLED:
            listener->onTouchCancelled = callback;
            return true;
        default:
            return false;
    }
}

bool bindListenerCallback(EventListenerTouchAllAtOnce* listener, int type) {
    auto callback = [listener, type](const std::vector<Touch*>& touches, Event* event) {
        touchesEvent(listener, type, touches, event);
    };
    switch (type) {
        case Mgr::HANDLER_EVENT_TOUCHES_BEGAN:
            listener->onTouchesBegan = callback;
            return true;
        case Mgr::HANDLER_EVENT_TOUCHES_MOVED:
            listener->onTouchesMoved = callback;
            return true;
        case Mgr::HANDLER_EVENT_TOUCHES_ENDED:
            listener->onTouchesEnded = callback;
            return true;
        case Mgr::HANDLER_EVENT_TOUCHES_CANCELLED:
            listener->onTouchesCancelled = callback;
            return true;
        default:
            return false;
    }
}

EventListenerAcceleration* createScriptAccelerationListener() {
    return autoreleasedIfInit(new EventListenerAcceleration(), [](EventListenerAcceleration* listener) {
        return listener->init([listener](Acceleration* acc, Event* event) {
            LuaEventAccelerationData record(acc, event);
            sendToLua(listener, Mgr::HANDLER_EVENT_ACCELERATION, &record);
        });
    });
}

EventListenerCustom* createScriptCustomListener(const std::string& eventName) {
    return autoreleasedIfInit(new EventListenerCustom(), [&eventName](EventListenerCustom* listener) {
        return listener->init(eventName, [listener](EventCustom* event) {
            sendToLua(listener, Mgr::HANDLER_EVENT_CUSTOM, event);
        });
    });
}

template <class Listener>
void copyScriptHandler(Listener* source, Listener* clone, int type) {
    if (!source || !clone) return;
    Mgr* mgr = Mgr::getInstance();
    int handler = mgr->getObjectHandler(source, type);
    if (handler == 0) return;
    ScriptEngineProtocol* engine = ScriptEngineManager::getScriptEngineIfExists();
    if (!engine) return;
    // A second reference to the same function: each listener releases its own.
    int copy = engine->copyScriptHandler(handler);
    if (copy <= 0) return;
    mgr->addObjectHandler(clone, copy, type);
    bindListenerCallback(clone, type);
}

template void copyScriptHandler(EventListenerKeyboard*, EventListenerKeyboard*, int);
template void copyScriptHandler(EventListenerMouse*, EventListenerMouse*, int);
template void copyScriptHandler(EventListenerTouchOneByOne*, EventListenerTouchOneByOne*, int);
template void copyScriptHandler(EventListenerTouchAllAtOnce*, EventListenerTouchAllAtOnce*, int);

}  // namespace manual
