// The hand-written methods of the event listener classes: creating listeners from Lua, attaching Lua
// handlers by handler type, and cloning a listener together with its Lua handlers.
#include "ListenerCallbacks.h"
#include "ListenerManualMethods.h"
#include "ManualSupport.h"

#include "LuaNumbers.h"
#include "LuaScriptHandlerMgr.h"

#include "base/EventListenerAcceleration.h"
#include "base/EventListenerCustom.h"
#include "base/EventListenerKeyboard.h"
#include "base/EventListenerMouse.h"
#include "base/EventListenerTouch.h"

#include <string>

using namespace cocos2d;

namespace manual {

namespace {

// ScriptHandlerMgr holds the Lua handler ids per (listener, handler type); the bindings below
// store ids there and look them up there.
typedef ScriptHandlerMgr Mgr;

// Per class: its Lua name and the handler types a clone copies, in copy order. The types also tell which
// registrations the class accepts.
template <class Listener>
struct ListenerClass;

// For keyboard listeners only the pressed and released types are accepted, and a clone copies them
// in that order.
template <>
struct ListenerClass<EventListenerKeyboard> {
    static constexpr const char* luaName = "cc.EventListenerKeyboard";
    static constexpr int types[] = {Mgr::HANDLER_EVENT_KEYBOARD_PRESSED,
                                    Mgr::HANDLER_EVENT_KEYBOARD_RELEASED};
};

template <>
struct ListenerClass<EventListenerMouse> {
    static constexpr const char* luaName = "cc.EventListenerMouse";
    // The copy order here is down, move, scroll, up; any type outside these four is refused by
    // registerScriptHandler.
    static constexpr int types[] = {Mgr::HANDLER_EVENT_MOUSE_DOWN, Mgr::HANDLER_EVENT_MOUSE_MOVE,
                                    Mgr::HANDLER_EVENT_MOUSE_SCROLL, Mgr::HANDLER_EVENT_MOUSE_UP};
};

template <>
struct ListenerClass<EventListenerTouchAllAtOnce> {
    static constexpr const char* luaName = "cc.EventListenerTouchAllAtOnce";
    static constexpr int types[] = {Mgr::HANDLER_EVENT_TOUCHES_BEGAN, Mgr::HANDLER_EVENT_TOUCHES_MOVED,
                                    Mgr::HANDLER_EVENT_TOUCHES_ENDED, Mgr::HANDLER_EVENT_TOUCHES_CANCELLED};
};

template <>
struct ListenerClass<EventListenerTouchOneByOne> {
    static constexpr const char* luaName = "cc.EventListenerTouchOneByOne";
    // TOUCH_BEGAN is among the copied types, so a clone whose source had a began handler also gets
    // the onTouchBegan callback, which claims touches.
    static constexpr int types[] = {Mgr::HANDLER_EVENT_TOUCH_BEGAN, Mgr::HANDLER_EVENT_TOUCH_MOVED,
                                    Mgr::HANDLER_EVENT_TOUCH_ENDED, Mgr::HANDLER_EVENT_TOUCH_CANCELLED};
};

// Builds the name used in argument errors, e.g. luaFunctionName<EventListenerMouse>("clone") gives
// "cc.EventListenerMouse:clone".
template <class Listener>
std::string luaFunctionName(const char* method) {
    return std::string(ListenerClass<Listener>::luaName) + ":" + method;
}

// Linear scan over the class's two to four types. For a keyboard listener,
// HANDLER_EVENT_MOUSE_DOWN finds no match and gives false.
template <class Listener>
bool acceptsType(int type) {
    for (int t : ListenerClass<Listener>::types)
        if (t == type) return true;
    return false;
}

// Settings beyond the handlers that a clone takes over.
void copySettings(EventListener*, EventListener*) {}
// Overload resolution picks this version only for one-by-one touch listeners; every other listener
// type converts to EventListener* and gets the empty version, so the swallow flag is the only
// setting carried over.
void copySettings(EventListenerTouchOneByOne* source, EventListenerTouchOneByOne* clone) {
    clone->setSwallowTouches(source->isSwallowTouches());
}

// Takes no arguments; when Listener::create fails, the function returns zero results.
template <class Listener>
int Listener_create(lua_State* L) {
    const std::string name = luaFunctionName<Listener>("create");
    int argc = argumentCount(L);
    if (argc != 0) return wrongCount(L, CountMessage::Standard, name.c_str(), argc, 0);
    Listener* listener = Listener::create();
    if (!listener) return 0;
    // The object is pushed under its own class name, so the Lua value has this class's methods.
    pushObject(L, listener, ListenerClass<Listener>::luaName);
    return 1;
}

template <class Listener>
int Listener_registerScriptHandler(lua_State* L) {
    const std::string name = luaFunctionName<Listener>("registerScriptHandler");
    // The receiver is checked before the count. Because the handler is read at index 2 and the
    // type at 3, argc counts only the arguments after the receiver.
    Listener* self = checkSelf<Listener>(L, ListenerClass<Listener>::luaName, name.c_str());
    int argc = argumentCount(L);
    if (argc != 2) return wrongCount(L, CountMessage::Standard, name.c_str(), argc, 2);
    // The type is read first: a handler is only taken for a type of this class, so an ignored registration
    // holds no reference.
    int type = luacore::saturatingTruncate<int>(lua_tonumber(L, 3));
    // For every type this accepts, bindListenerCallback has a matching slot, so its result,
    // ignored below, is true here.
    if (!acceptsType<Listener>(type)) return 0;
    int handler = refHandler(L, 2);
    // The handler is stored before the callback is set. The callback fetches the handler when the
    // event arrives, so later registrations of the same type reach Lua without binding again.
    Mgr::getInstance()->addObjectHandler(self, handler, type);
    bindListenerCallback(self, type);
    return 0;
}

// Builds a fresh listener instead of copying the engine object, so the clone gets its own
// callbacks and its own references to the source's Lua functions. The source is left unchanged.
template <class Listener>
int Listener_clone(lua_State* L) {
    const std::string name = luaFunctionName<Listener>("clone");
    Listener* self = checkSelf<Listener>(L, ListenerClass<Listener>::luaName, name.c_str());
    int argc = argumentCount(L);
    if (argc != 0) return wrongCount(L, CountMessage::Standard, name.c_str(), argc, 0);
    Listener* clone = Listener::create();
    if (!clone) return 0;
    // Types without a handler on the source are skipped by copyScriptHandler. A keyboard listener
    // with only a pressed handler yields a clone with only that handler.
    for (int type : ListenerClass<Listener>::types)
        copyScriptHandler(self, clone, type);
    copySettings(self, clone);
    pushObject(L, clone, ListenerClass<Listener>::luaName);
    return 1;
}

// Expects the event name at index 2 and the handler at index 3. The handler is referenced before
// the listener exists, so every failure path after this releases it.
int EventListenerCustom_create(lua_State* L) {
    const char* name = "cc.EventListenerCustom:create";
    expectCount(L, CountMessage::Standard, name, 2);
    // With an empty default, an absent, nil or non-text name all give the empty string.
    std::string eventName = luaStringOrEmpty(L, 2, "");
    int handler = refHandler(L, 3);
    EventListenerCustom* listener = createScriptCustomListener(eventName);
    if (!listener) {
        // Without this release the handler reference taken above would stay held with no listener
        // to own it.
        releaseHandler(handler);
        return 0;
    }
    // Stored under HANDLER_EVENT_CUSTOM, the type the listener's callback passes to the Lua
    // engine.
    Mgr::getInstance()->addObjectHandler(listener, handler, Mgr::HANDLER_EVENT_CUSTOM);
    pushObject(L, listener, "cc.EventListenerCustom");
    return 1;
}

// Same shape as the custom case: the handler at index 2 is referenced first and released again if
// the listener cannot be created.
int EventListenerAcceleration_create(lua_State* L) {
    const char* name = "cc.EventListenerAcceleration:create";
    expectCount(L, CountMessage::Standard, name, 1);
    int handler = refHandler(L, 2);
    EventListenerAcceleration* listener = createScriptAccelerationListener();
    if (!listener) {
        releaseHandler(handler);
        return 0;
    }
    Mgr::getInstance()->addObjectHandler(listener, handler, Mgr::HANDLER_EVENT_ACCELERATION);
    pushObject(L, listener, "cc.EventListenerAcceleration");
    return 1;
}

}  // namespace

// Each listener class with a choice of handler types gets create, registerScriptHandler and clone,
// and each table ends with a null entry.
const luaL_Reg kEventListenerKeyboardManualMethods[] = {
    {"create", Listener_create<EventListenerKeyboard>},
    {"registerScriptHandler", Listener_registerScriptHandler<EventListenerKeyboard>},
    {"clone", Listener_clone<EventListenerKeyboard>},
    {nullptr, nullptr},
};
const luaL_Reg kEventListenerTouchOneByOneManualMethods[] = {
    {"create", Listener_create<EventListenerTouchOneByOne>},
    {"registerScriptHandler", Listener_registerScriptHandler<EventListenerTouchOneByOne>},
    {"clone", Listener_clone<EventListenerTouchOneByOne>},
    {nullptr, nullptr},
};
const luaL_Reg kEventListenerTouchAllAtOnceManualMethods[] = {
    {"create", Listener_create<EventListenerTouchAllAtOnce>},
    {"registerScriptHandler", Listener_registerScriptHandler<EventListenerTouchAllAtOnce>},
    {"clone", Listener_clone<EventListenerTouchAllAtOnce>},
    {nullptr, nullptr},
};
const luaL_Reg kEventListenerMouseManualMethods[] = {
    {"create", Listener_create<EventListenerMouse>},
    {"registerScriptHandler", Listener_registerScriptHandler<EventListenerMouse>},
    {"clone", Listener_clone<EventListenerMouse>},
    {nullptr, nullptr},
};
// Custom and acceleration listeners have a single callback whose handler is fixed at creation, so
// create is their only manual method.
const luaL_Reg kEventListenerCustomManualMethods[] = {{"create", EventListenerCustom_create},
                                                      {nullptr, nullptr}};
const luaL_Reg kEventListenerAccelerationManualMethods[] = {{"create", EventListenerAcceleration_create},
                                                            {nullptr, nullptr}};

}  // namespace manual
