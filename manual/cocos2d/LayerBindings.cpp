// The hand-written methods of cc.Layer: touch, keypad and accelerometer input enabled per layer, kept in the
// layer's input dictionary and forwarded to the layer's script handlers as script events.
#include "CoreManualMethods.h"
#include "ManualSupport.h"

#include "LuaBasicConversions.h"
#include "LuaScriptHandlerMgr.h"

#include "2d/Layer.h"
#include "base/CCDictionary.h"
#include "base/CCValueTypes.h"
#include "base/Device.h"
#include "base/EventAcceleration.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerAcceleration.h"
#include "base/EventListenerKeyboard.h"
#include "base/EventListenerTouch.h"
#include "base/ScriptSupport.h"

#include <vector>

using namespace cocos2d;

namespace manual {

namespace {

// The class name every method checks its receiver against.
const char* const kLayer = "cc.Layer";

// Keys of the layer's input dictionary. The first six hold settings, either as __Bool or as
// __Integer; the last four hold the current listeners, so that later calls can take them out of
// the dispatcher.
const char* const kTouchEnabled = "touchEnabled";
const char* const kTouchMode = "touchMode";
const char* const kSwallowTouches = "swallowTouches";
const char* const kPriority = "priority";
const char* const kKeyboardEnabled = "keyboardEnabled";
const char* const kAccelerometerEnabled = "accelerometerEnabled";
const char* const kTouchListenerAllAtOnce = "touchListenerAllAtOnce";
const char* const kTouchListenerOneByOne = "touchListenerOneByOne";
const char* const kKeyboardListener = "keyboardListener";
const char* const kAccListener = "accListener";

// ---- the layer input dictionary

// The layer's input dictionary, or null. A user object of another kind belongs to the script: it is never
// taken for the dictionary.
__Dictionary* inputState(Layer* layer) {
    // dynamic_cast gives null for any other user object, so such a layer has no input state:
    // setters store nothing and getters return no value.
    return dynamic_cast<__Dictionary*>(layer->getUserObject());
}

// As inputState, creating the dictionary when the layer has no user object at all.
__Dictionary* inputStateForWriting(Layer* layer) {
    // A dictionary is created only when the user object is empty; a user object of another kind
    // stays, and null is returned.
    if (!layer->getUserObject()) layer->setUserObject(__Dictionary::create());
    return inputState(layer);
}

// Flags and numbers read as the stored object's value; a missing key reads as 0 or false.
int integerOf(__Dictionary* dict, const char* key) {
    Ref* value = dict ? dict->objectForKey(key) : nullptr;
    // Integers read as stored and booleans as 1 or 0, so touchEnabled stored as __Bool(true) reads
    // 1; any other object, or a missing key, reads 0.
    if (auto* i = dynamic_cast<__Integer*>(value)) return i->getValue();
    if (auto* b = dynamic_cast<__Bool*>(value)) return b->getValue() ? 1 : 0;
    return 0;
}

bool flagOf(__Dictionary* dict, const char* key) {
    return integerOf(dict, key) != 0;
}

EventListener* listenerOf(__Dictionary* dict, const char* key) {
    return dict ? dynamic_cast<EventListener*>(dict->objectForKey(key)) : nullptr;
}

void removeListener(Layer* layer, EventListener* listener) {
    // Without a dispatcher nothing is removed.
    if (listener && layer->getEventDispatcher()) layer->getEventDispatcher()->removeEventListener(listener);
}

// ---- script events

int sendScriptEvent(ScriptEventType kind, void* data) {
    ScriptEngineProtocol* engine = ScriptEngineManager::getScriptEngineIfExists();
    // With no script engine the result is 0, which the touch-began callback reads as the touch not
    // being claimed.
    if (!engine) return 0;
    // The event and its data live on this stack frame and are valid only during sendEvent.
    ScriptEvent event(kind, data);
    return engine->sendEvent(&event);
}

int sendLayerTouchEvent(Layer* layer, int action, Touch* touch, Event* /*event*/) {
    TouchScriptData data(action, layer, touch);
    return sendScriptEvent(kTouchEvent, &data);
}

int sendLayerTouchesEvent(Layer* layer, int action, const std::vector<Touch*>& touches, Event* /*event*/) {
    // A list of the touch pointers, built for this one send.
    TouchList list{touches.data(), touches.data() + touches.size()};
    TouchesScriptData data(action, layer, &list);
    return sendScriptEvent(kTouchesEvent, &data);
}

// ---- listeners

// Replaces the layer's touch listener by one of the stored mode, swallowing and priority, or removes it.
void refreshLayerTouchListener(Layer* layer, bool enabled) {
    if (!layer) return;
    __Dictionary* dict = inputStateForWriting(layer);
    if (!dict) return;
    // The flag is stored before any listener work, so isTouchEnabled reports it even when no
    // dispatcher exists.
    dict->setObject(__Bool::create(enabled), kTouchEnabled);

    EventListener* allAtOnce = listenerOf(dict, kTouchListenerAllAtOnce);
    EventListener* oneByOne = listenerOf(dict, kTouchListenerOneByOne);
    const int mode = integerOf(dict, kTouchMode);
    const bool swallow = flagOf(dict, kSwallowTouches);
    const int priority = integerOf(dict, kPriority);

    EventDispatcher* dispatcher = layer->getEventDispatcher();
    // Old listeners are removed, and their keys dropped, only when a dispatcher exists; without
    // one they stay in the dictionary.
    if (dispatcher && (allAtOnce || oneByOne)) {
        removeListener(layer, allAtOnce);
        removeListener(layer, oneByOne);
        dict->removeObjectForKey(kTouchListenerAllAtOnce);
        dict->removeObjectForKey(kTouchListenerOneByOne);
    }
    // Disabling ends here, with the old listener gone and none added.
    if (!enabled) return;

    EventListener* listener = nullptr;
    const char* key = nullptr;
    // Any nonzero mode gives one-by-one touches, 0 all-at-once; registerScriptTouchHandler(f,
    // true) stores mode 0 and so gets the all-at-once listener.
    if (mode != 0) {
        auto* one = EventListenerTouchOneByOne::create();
        one->setSwallowTouches(swallow);
        // Actions 0 to 3 are began, moved, ended and cancelled. A nonzero script result claims the
        // touch, so its later phases reach this listener.
        one->onTouchBegan = [layer](Touch* touch, Event* event) {
            return sendLayerTouchEvent(layer, 0, touch, event) != 0;
        };
        one->onTouchMoved = [layer](Touch* touch, Event* event) {
            sendLayerTouchEvent(layer, 1, touch, event);
        };
        one->onTouchEnded = [layer](Touch* touch, Event* event) {
            sendLayerTouchEvent(layer, 2, touch, event);
        };
        one->onTouchCancelled = [layer](Touch* touch, Event* event) {
            sendLayerTouchEvent(layer, 3, touch, event);
        };
        listener = one;
        key = kTouchListenerOneByOne;
    } else {
        auto* all = EventListenerTouchAllAtOnce::create();
        all->onTouchesBegan = [layer](const std::vector<Touch*>& touches, Event* event) {
            sendLayerTouchesEvent(layer, 0, touches, event);
        };
        all->onTouchesMoved = [layer](const std::vector<Touch*>& touches, Event* event) {
            sendLayerTouchesEvent(layer, 1, touches, event);
        };
        all->onTouchesEnded = [layer](const std::vector<Touch*>& touches, Event* event) {
            sendLayerTouchesEvent(layer, 2, touches, event);
        };
        all->onTouchesCancelled = [layer](const std::vector<Touch*>& touches, Event* event) {
            sendLayerTouchesEvent(layer, 3, touches, event);
        };
        listener = all;
        key = kTouchListenerAllAtOnce;
    }
    if (dispatcher) {
        // The callbacks point at the layer, so a fixed-priority listener is owned by it: the layer's
        // destruction takes it out of the dispatcher.
        if (priority != 0)
            dispatcher->addEventListenerWithFixedPriority(listener, priority, layer);
        else
            dispatcher->addEventListenerWithSceneGraphPriority(listener, layer);
    }
    // Stored even without a dispatcher, so the next refresh finds it and takes it out.
    dict->setObject(listener, key);
}

// Stores a changed setting; while touch is on, the listener is rebuilt with it at once.
void storeTouchSetting(Layer* layer, __Dictionary* dict, const char* key, int stored, int value) {
    // An unchanged value causes no rebuild.
    if (value == stored) return;
    dict->setObject(__Integer::create(value), key);
    // The rebuild disables and then enables: the first call also stores touchEnabled as false, and
    // the second stores it as true again.
    if (flagOf(dict, kTouchEnabled)) {
        refreshLayerTouchListener(layer, false);
        refreshLayerTouchListener(layer, true);
    }
}

// ---- methods

int Layer_registerScriptTouchHandler(lua_State* L) {
    const char* name = "cc.Layer:registerScriptTouchHandler";
    Layer* self = checkSelf<Layer>(L, kLayer, name);
    int argc = argumentCount(L);
    if (argc < 1 || argc > 4) return wrongCount(L, CountMessage::Standard, name, argc, 1);
    // Defaults: single touches, priority 0, swallowing on. On a fresh layer, register(f) stores
    // mode 1 (0 before) and swallow 1 (0 before), and leaves priority, already 0, as it is.
    bool isMultiTouches = false;
    int priority = 0;
    bool swallow = true;
    // Every other argument is read before the handler is taken, so a failed read leaves no reference.
    if (argc >= 2 && !luaToBoolean(L, 3, &isMultiTouches)) return 0;
    if (argc >= 3 && !luaToInt32(L, 4, &priority)) return 0;
    if (argc >= 4 && !luaToBoolean(L, 5, &swallow)) return 0;
    int handler = refHandler(L, 2);

    // Only settings are stored here; a listener exists only while setTouchEnabled(true) is in
    // force, and it is then rebuilt with any changed setting.
    if (__Dictionary* dict = inputStateForWriting(self)) {
        const int storedMode = integerOf(dict, kTouchMode);
        const int storedSwallow = integerOf(dict, kSwallowTouches);
        const int storedPriority = integerOf(dict, kPriority);
        // Single-touch is stored as mode 1, which selects the one-by-one listener.
        storeTouchSetting(self, dict, kTouchMode, storedMode, isMultiTouches ? 0 : 1);
        storeTouchSetting(self, dict, kPriority, storedPriority, priority);
        storeTouchSetting(self, dict, kSwallowTouches, storedSwallow, swallow ? 1 : 0);
    }
    // The handler is added even when the layer has no input dictionary.
    ScriptHandlerMgr::getInstance()->addObjectHandler(self, handler, ScriptHandlerMgr::HANDLER_TOUCHES);
    return 0;
}

// Takes the listeners under `keys` out of the dispatcher (the dictionary keeps them) and drops the handler.
int unregisterInput(lua_State* L, const char* name, std::initializer_list<const char*> keys,
                    int handlerType) {
    Layer* self = checkSelf<Layer>(L, kLayer, name);
    expectCount(L, CountMessage::Standard, name, 0);
    // The listeners stay in the dictionary, and the enabled flag keeps its value.
    if (__Dictionary* dict = inputState(self))
        for (const char* key : keys)
            removeListener(self, listenerOf(dict, key));
    ScriptHandlerMgr::getInstance()->removeObjectHandler(self, handlerType);
    return 0;
}

int Layer_unregisterScriptTouchHandler(lua_State* L) {
    return unregisterInput(L, "cc.Layer:unregisterScriptTouchHandler",
                           {kTouchListenerAllAtOnce, kTouchListenerOneByOne},
                           ScriptHandlerMgr::HANDLER_TOUCHES);
}

int registerInputHandler(lua_State* L, const char* name, int handlerType) {
    Layer* self = checkSelf<Layer>(L, kLayer, name);
    // The one argument is the handler function.
    expectCount(L, CountMessage::Standard, name, 1);
    ScriptHandlerMgr::getInstance()->addObjectHandler(self, refHandler(L, 2), handlerType);
    return 0;
}

int Layer_registerScriptKeypadHandler(lua_State* L) {
    return registerInputHandler(L, "cc.Layer:registerScriptKeypadHandler", ScriptHandlerMgr::HANDLER_KEYPAD);
}

int Layer_unregisterScriptKeypadHandler(lua_State* L) {
    return unregisterInput(L, "cc.Layer:unregisterScriptKeypadHandler", {kKeyboardListener},
                           ScriptHandlerMgr::HANDLER_KEYPAD);
}

int Layer_registerScriptAccelerateHandler(lua_State* L) {
    return registerInputHandler(L, "cc.Layer:registerScriptAccelerateHandler",
                                ScriptHandlerMgr::HANDLER_ACCELEROMETER);
}

int Layer_unregisterScriptAccelerateHandler(lua_State* L) {
    return unregisterInput(L, "cc.Layer:unregisterScriptAccelerateHandler", {kAccListener},
                           ScriptHandlerMgr::HANDLER_ACCELEROMETER);
}

// The receiver and the single argument of a setter; null after a wrong count has been raised.
Layer* setterSelf(lua_State* L, const char* name) {
    Layer* self = checkSelf<Layer>(L, kLayer, name);
    int argc = argumentCount(L);
    if (argc != 1) wrongCount(L, CountMessage::Standard, name, argc, 1);
    return self;
}

int Layer_setTouchEnabled(lua_State* L) {
    const char* name = "cc.Layer:setTouchEnabled";
    Layer* self = setterSelf(L, name);
    bool enabled = false;
    if (!luaToBoolean(L, 2, &enabled)) return 0;
    // With a user object of another kind, refreshLayerTouchListener finds no dictionary and does
    // nothing.
    refreshLayerTouchListener(self, enabled);
    return 0;
}

int Layer_setTouchMode(lua_State* L) {
    const char* name = "cc.Layer:setTouchMode";
    Layer* self = setterSelf(L, name);
    int mode = 0;
    if (!luaToInt32(L, 2, &mode)) return 0;
    if (__Dictionary* dict = inputStateForWriting(self))
        storeTouchSetting(self, dict, kTouchMode, integerOf(dict, kTouchMode), mode);
    return 0;
}

int Layer_setSwallowsTouches(lua_State* L) {
    const char* name = "cc.Layer:setSwallowsTouches";
    Layer* self = setterSelf(L, name);
    bool swallow = false;
    if (!luaToBoolean(L, 2, &swallow)) return 0;
    if (__Dictionary* dict = inputStateForWriting(self))
        storeTouchSetting(self, dict, kSwallowTouches, integerOf(dict, kSwallowTouches), swallow ? 1 : 0);
    return 0;
}

int Layer_setKeyboardEnabled(lua_State* L) {
    const char* name = "cc.Layer:setKeyboardEnabled";
    Layer* self = setterSelf(L, name);
    bool enabled = false;
    if (!luaToBoolean(L, 2, &enabled)) return 0;
    __Dictionary* dict = inputStateForWriting(self);
    if (!dict) return 0;
    dict->setObject(__Bool::create(enabled), kKeyboardEnabled);
    // The previous listener leaves the dispatcher whether keyboard input is being turned on or
    // off; its key is overwritten only when a new listener is made.
    removeListener(self, listenerOf(dict, kKeyboardListener));
    if (!enabled) return 0;
    auto* listener = EventListenerKeyboard::create();
    // Only key releases reach the script, as keypad events carrying the key code as an int.
    listener->onKeyPressed = [](EventKeyboard::KeyCode, Event*) {};
    listener->onKeyReleased = [self](EventKeyboard::KeyCode keyCode, Event*) {
        KeypadScriptData data(static_cast<int>(keyCode), self);
        sendScriptEvent(kKeypadEvent, &data);
    };
    if (EventDispatcher* dispatcher = self->getEventDispatcher())
        dispatcher->addEventListenerWithSceneGraphPriority(listener, self);
    // Stored so that the next call, or unregisterScriptKeypadHandler, can take it out of the
    // dispatcher.
    dict->setObject(listener, kKeyboardListener);
    return 0;
}

int Layer_setAccelerometerEnabled(lua_State* L) {
    const char* name = "cc.Layer:setAccelerometerEnabled";
    Layer* self = setterSelf(L, name);
    bool enabled = false;
    if (!luaToBoolean(L, 2, &enabled)) return 0;
    __Dictionary* dict = inputStateForWriting(self);
    if (!dict) return 0;
    dict->setObject(__Bool::create(enabled), kAccelerometerEnabled);
    removeListener(self, listenerOf(dict, kAccListener));
    // The device setting is global, so turning it off here stops accelerometer input for every
    // layer.
    Device::setAccelerometerEnabled(enabled);
    if (!enabled) return 0;
    auto* listener = EventListenerAcceleration::create([self](Acceleration* acc, Event*) {
        ObjectScriptEventData data(self, acc);
        sendScriptEvent(kAccelerometerEvent, &data);
    });
    // If creation fails, the enabled flag stays stored without a listener.
    if (!listener) return 0;
    if (EventDispatcher* dispatcher = self->getEventDispatcher())
        dispatcher->addEventListenerWithSceneGraphPriority(listener, self);
    dict->setObject(listener, kAccListener);
    return 0;
}

int Layer_setAccelerometerInterval(lua_State* L) {
    const char* name = "cc.Layer:setAccelerometerInterval";
    // The receiver is checked only; the interval is a device-wide setting, given in seconds and
    // narrowed to float.
    setterSelf(L, name);
    double seconds = 0;
    if (!luaToNumber(L, 2, &seconds)) return 0;
    Device::setAccelerometerInterval(narrowToFloat(seconds));
    return 0;
}

// The getters give no value at all while the layer has no input dictionary.
int getFlag(lua_State* L, const char* name, const char* key) {
    Layer* self = checkSelf<Layer>(L, kLayer, name);
    expectCount(L, CountMessage::Standard, name, 0);
    __Dictionary* dict = inputState(self);
    // No dictionary returns nothing; with a dictionary, a missing key reads as false.
    if (!dict) return 0;
    lua_pushboolean(L, flagOf(dict, key));
    return 1;
}

int Layer_isTouchEnabled(lua_State* L) {
    return getFlag(L, "cc.Layer:isTouchEnabled", kTouchEnabled);
}

int Layer_isSwallowsTouches(lua_State* L) {
    return getFlag(L, "cc.Layer:isSwallowsTouches", kSwallowTouches);
}

int Layer_isKeyboardEnabled(lua_State* L) {
    return getFlag(L, "cc.Layer:isKeyboardEnabled", kKeyboardEnabled);
}

int Layer_isAccelerometerEnabled(lua_State* L) {
    return getFlag(L, "cc.Layer:isAccelerometerEnabled", kAccelerometerEnabled);
}

int Layer_getTouchMode(lua_State* L) {
    const char* name = "cc.Layer:getTouchMode";
    Layer* self = checkSelf<Layer>(L, kLayer, name);
    expectCount(L, CountMessage::Standard, name, 0);
    __Dictionary* dict = inputState(self);
    if (!dict) return 0;
    // A layer whose dictionary has no mode yet reads 0, the all-at-once mode.
    lua_pushinteger(L, integerOf(dict, kTouchMode));
    return 1;
}

}  // namespace

// Terminated by a null pair, as luaL_Reg lists are.
const luaL_Reg kLayerManualMethods[] = {
    {"registerScriptTouchHandler", Layer_registerScriptTouchHandler},
    {"unregisterScriptTouchHandler", Layer_unregisterScriptTouchHandler},
    {"registerScriptKeypadHandler", Layer_registerScriptKeypadHandler},
    {"unregisterScriptKeypadHandler", Layer_unregisterScriptKeypadHandler},
    {"registerScriptAccelerateHandler", Layer_registerScriptAccelerateHandler},
    {"unregisterScriptAccelerateHandler", Layer_unregisterScriptAccelerateHandler},
    {"setTouchEnabled", Layer_setTouchEnabled},
    {"isTouchEnabled", Layer_isTouchEnabled},
    {"setTouchMode", Layer_setTouchMode},
    {"getTouchMode", Layer_getTouchMode},
    {"setSwallowsTouches", Layer_setSwallowsTouches},
    {"isSwallowsTouches", Layer_isSwallowsTouches},
    {"setKeyboardEnabled", Layer_setKeyboardEnabled},
    {"isKeyboardEnabled", Layer_isKeyboardEnabled},
    {"setAccelerometerEnabled", Layer_setAccelerometerEnabled},
    {"isAccelerometerEnabled", Layer_isAccelerometerEnabled},
    {"setAccelerometerInterval", Layer_setAccelerometerInterval},
    {nullptr, nullptr},
};

}  // namespace manual
