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

#include <utility>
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

// One callback of a listener: the handler type it serves and the member that holds it.
template <class Listener, class Callback>
struct Slot {
    int type;
    Callback Listener::*member;
};

// Sets the member serving `type` to `callback`; false when none serves it.
template <class Listener, class Callback, size_t N, class F>
bool setSlot(Listener* listener, int type, const Slot<Listener, Callback> (&slots)[N], F&& callback) {
    for (const auto& slot : slots) {
        if (slot.type == type) {
            listener->*slot.member = std::forward<F>(callback);
            return true;
        }
    }
    return false;
}

}  // namespace

bool bindListenerCallback(EventListenerKeyboard* listener, int type) {
    static const Slot<EventListenerKeyboard, decltype(EventListenerKeyboard::onKeyPressed)> kSlots[] = {
        {Mgr::HANDLER_EVENT_KEYBOARD_PRESSED, &EventListenerKeyboard::onKeyPressed},
        {Mgr::HANDLER_EVENT_KEYBOARD_RELEASED, &EventListenerKeyboard::onKeyReleased},
    };
    return setSlot(listener, type, kSlots, [listener, type](EventKeyboard::KeyCode code, Event* event) {
        keyEvent(listener, type, code, event);
    });
}

bool bindListenerCallback(EventListenerMouse* listener, int type) {
    static const Slot<EventListenerMouse, decltype(EventListenerMouse::onMouseDown)> kSlots[] = {
        {Mgr::HANDLER_EVENT_MOUSE_DOWN, &EventListenerMouse::onMouseDown},
        {Mgr::HANDLER_EVENT_MOUSE_UP, &EventListenerMouse::onMouseUp},
        {Mgr::HANDLER_EVENT_MOUSE_MOVE, &EventListenerMouse::onMouseMove},
        {Mgr::HANDLER_EVENT_MOUSE_SCROLL, &EventListenerMouse::onMouseScroll},
    };
    return setSlot(listener, type, kSlots,
                   [listener, type](EventMouse* event) { mouseEvent(listener, type, event); });
}

bool bindListenerCallback(EventListenerTouchOneByOne* listener, int type) {
    if (type == Mgr::HANDLER_EVENT_TOUCH_BEGAN) {
        // Claims the touch when the handler answers true.
        listener->onTouchBegan = [listener, type](Touch* touch, Event* event) {
            return touchEvent(listener, type, touch, event);
        };
        return true;
    }
    static const Slot<EventListenerTouchOneByOne, decltype(EventListenerTouchOneByOne::onTouchMoved)>
        kSlots[] = {
            {Mgr::HANDLER_EVENT_TOUCH_MOVED, &EventListenerTouchOneByOne::onTouchMoved},
            {Mgr::HANDLER_EVENT_TOUCH_ENDED, &EventListenerTouchOneByOne::onTouchEnded},
            {Mgr::HANDLER_EVENT_TOUCH_CANCELLED, &EventListenerTouchOneByOne::onTouchCancelled},
        };
    return setSlot(listener, type, kSlots, [listener, type](Touch* touch, Event* event) {
        touchEvent(listener, type, touch, event);
    });
}

bool bindListenerCallback(EventListenerTouchAllAtOnce* listener, int type) {
    static const Slot<EventListenerTouchAllAtOnce, decltype(EventListenerTouchAllAtOnce::onTouchesBegan)>
        kSlots[] = {
            {Mgr::HANDLER_EVENT_TOUCHES_BEGAN, &EventListenerTouchAllAtOnce::onTouchesBegan},
            {Mgr::HANDLER_EVENT_TOUCHES_MOVED, &EventListenerTouchAllAtOnce::onTouchesMoved},
            {Mgr::HANDLER_EVENT_TOUCHES_ENDED, &EventListenerTouchAllAtOnce::onTouchesEnded},
            {Mgr::HANDLER_EVENT_TOUCHES_CANCELLED, &EventListenerTouchAllAtOnce::onTouchesCancelled},
        };
    return setSlot(listener, type, kSlots,
                   [listener, type](const std::vector<Touch*>& touches, Event* event) {
                       touchesEvent(listener, type, touches, event);
                   });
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
