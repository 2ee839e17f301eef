// The dispatcher, custom-event, listener, mouse-event, notification and director methods that scripts use to
// listen to engine events.
#include "EventClasses.h"

#include "BindingSupport.h"
#include "LuaBasicConversions.h"
#include "PlainMethods.h"

#include "2d/Node.h"
#include "base/Autoreleased.h"
#include "base/Director.h"
#include "base/EventCustom.h"
#include "base/EventDispatcher.h"
#include "base/EventListener.h"
#include "base/EventListenerTouch.h"
#include "base/EventMouse.h"
#include "base/NotificationCenter.h"

#include <string>

using namespace cocos2d;

namespace {

// --- cc.EventDispatcher
// -------------------------------------------------------------------------------------

EventDispatcher* dispatcherSelf(lua_State* L, const char* fn) {
    // Every cc.EventDispatcher binding fetches its receiver at index 1 through here, passing its
    // own fn so the lookup is tagged with the calling binding's name rather than this helper's.
    return bindings::self<EventDispatcher>(L, "cc.EventDispatcher", fn);
}

// Receiver first, then the count, then the arguments: the count of 2 leaves out the receiver at
// index 1, so the listener sits at index 2 and the node at index 3.
int EventDispatcher_addEventListenerWithSceneGraphPriority(lua_State* L) {
    const char* fn = "lua_cocos2dx_EventDispatcher_addEventListenerWithSceneGraphPriority";
    EventDispatcher* self = dispatcherSelf(L, fn);
    bindings::expectArgumentCount(L, "cc.EventDispatcher:addEventListenerWithSceneGraphPriority", 2);
    auto* listener = bindings::requiredObject<EventListener>(L, 2, "cc.EventListener", fn);
    auto* node = bindings::requiredObject<Node>(L, 3, "cc.Node", fn);
    self->addEventListenerWithSceneGraphPriority(listener, node);
    return 0;
}

// Same shape as the scene-graph variant, except that the second argument is an integer priority
// read with checkInt instead of a node.
int EventDispatcher_addEventListenerWithFixedPriority(lua_State* L) {
    const char* fn = "lua_cocos2dx_EventDispatcher_addEventListenerWithFixedPriority";
    EventDispatcher* self = dispatcherSelf(L, fn);
    bindings::expectArgumentCount(L, "cc.EventDispatcher:addEventListenerWithFixedPriority", 2);
    auto* listener = bindings::requiredObject<EventListener>(L, 2, "cc.EventListener", fn);
    int priority = bindings::checkInt(L, 3, fn);
    self->addEventListenerWithFixedPriority(listener, priority);
    return 0;
}

// Takes the one listener at index 2 and hands it straight to the dispatcher; nothing is pushed
// back, so the Lua call returns no values.
int EventDispatcher_removeEventListener(lua_State* L) {
    const char* fn = "lua_cocos2dx_EventDispatcher_removeEventListener";
    EventDispatcher* self = dispatcherSelf(L, fn);
    bindings::expectArgumentCount(L, "cc.EventDispatcher:removeEventListener", 1);
    self->removeEventListener(bindings::requiredObject<EventListener>(L, 2, "cc.EventListener", fn));
    return 0;
}

int EventDispatcher_dispatchEvent(lua_State* L) {
    const char* fn = "lua_cocos2dx_EventDispatcher_dispatchEvent";
    EventDispatcher* self = dispatcherSelf(L, fn);
    bindings::expectArgumentCount(L, "cc.EventDispatcher:dispatchEvent", 1);
    // Accepts any object checked as cc.Event, so a cc.EventCustom made by EventCustom_new below
    // can be passed here and dispatched.
    self->dispatchEvent(bindings::requiredObject<Event>(L, 2, "cc.Event", fn));
    return 0;
}

// Pairs of Lua name and C function in luaL_Reg form; the all-null entry ends the array, as Lua's
// registration tables require, and every table in this file keeps it last.
const luaL_Reg kEventDispatcherMethods[] = {
    {"addEventListenerWithSceneGraphPriority", EventDispatcher_addEventListenerWithSceneGraphPriority},
    {"addEventListenerWithFixedPriority", EventDispatcher_addEventListenerWithFixedPriority},
    {"removeEventListener", EventDispatcher_removeEventListener},
    {"dispatchEvent", EventDispatcher_dispatchEvent},
    {nullptr, nullptr},
};

// --- cc.EventCustom, cc.EventListener
// -----------------------------------------------------------------------

int EventCustom_new(lua_State* L) {
    // No receiver is fetched because the constructor is called on the class, so index 2 holds the
    // event name, the single expected argument.
    const char* fn = "lua_cocos2dx_EventCustom_constructor";
    bindings::expectArgumentCount(L, "cc.EventCustom:new", 1);
    std::string name = bindings::checkString(L, 2, fn);
    // The new event goes through autoreleased before objectToLua pushes it as cc.EventCustom; that
    // one pushed value is the function's result.
    objectToLua(L, "cc.EventCustom", autoreleased(new EventCustom(name)));
    return 1;
}

const luaL_Reg kEventCustomMethods[] = {{"new", EventCustom_new}, {nullptr, nullptr}};

int EventListener_setEnabled(lua_State* L) {
    const char* fn = "lua_cocos2dx_EventListener_setEnabled";
    auto* self = bindings::self<EventListener>(L, "cc.EventListener", fn);
    bindings::expectArgumentCount(L, "cc.EventListener:setEnabled", 1);
    // The flag is read with checkBoolean from index 2, the only argument after the receiver.
    self->setEnabled(bindings::checkBoolean(L, 2, fn));
    return 0;
}

const luaL_Reg kEventListenerMethods[] = {{"setEnabled", EventListener_setEnabled}, {nullptr, nullptr}};

// A swallowing listener that claims a touch hides it from the one-by-one listeners after it.
PLAIN_SETTER(EventListenerTouchOneByOne, EventListenerTouchOneByOne, "cc.EventListenerTouchOneByOne",
             setSwallowTouches, bindings::checkBoolean)
PLAIN_GETTER(EventListenerTouchOneByOne, EventListenerTouchOneByOne, "cc.EventListenerTouchOneByOne",
             isSwallowTouches, lua_pushboolean)

const luaL_Reg kTouchOneByOneMethods[] = {
    {"setSwallowTouches", EventListenerTouchOneByOne_setSwallowTouches},
    {"isSwallowTouches", EventListenerTouchOneByOne_isSwallowTouches},
    {nullptr, nullptr},
};

// --- cc.EventMouse: positions in design units, y up
// ------------------------------------------------------------------------

PLAIN_GETTER(EventMouse, EventMouse, "cc.EventMouse", getMouseButton, bindings::pushInteger)
PLAIN_GETTER(EventMouse, EventMouse, "cc.EventMouse", getCursorX, bindings::pushNumber)
PLAIN_GETTER(EventMouse, EventMouse, "cc.EventMouse", getCursorY, bindings::pushNumber)
PLAIN_GETTER(EventMouse, EventMouse, "cc.EventMouse", getScrollX, bindings::pushNumber)
PLAIN_GETTER(EventMouse, EventMouse, "cc.EventMouse", getScrollY, bindings::pushNumber)
PLAIN_GETTER(EventMouse, EventMouse, "cc.EventMouse", getLocation, vec2ToLua)
PLAIN_GETTER(EventMouse, EventMouse, "cc.EventMouse", getLocationInView, vec2ToLua)
PLAIN_GETTER(EventMouse, EventMouse, "cc.EventMouse", getPreviousLocation, vec2ToLua)
PLAIN_GETTER(EventMouse, EventMouse, "cc.EventMouse", getStartLocation, vec2ToLua)
PLAIN_GETTER(EventMouse, EventMouse, "cc.EventMouse", getDelta, vec2ToLua)

const luaL_Reg kEventMouseMethods[] = {
    {"getMouseButton", EventMouse_getMouseButton},
    {"getCursorX", EventMouse_getCursorX},
    {"getCursorY", EventMouse_getCursorY},
    {"getScrollX", EventMouse_getScrollX},
    {"getScrollY", EventMouse_getScrollY},
    {"getLocation", EventMouse_getLocation},
    {"getLocationInView", EventMouse_getLocationInView},
    {"getPreviousLocation", EventMouse_getPreviousLocation},
    {"getStartLocation", EventMouse_getStartLocation},
    {"getDelta", EventMouse_getDelta},
    {nullptr, nullptr},
};

// --- cc.NotificationCenter: script observers
// -------------------------------------------------------------------------------

__NotificationCenter* centerSelf(lua_State* L, const char* fn) {
    // Shared receiver fetch for the notification-centre methods, tagged with each caller's fn.
    return bindings::self<__NotificationCenter>(L, "cc.NotificationCenter", fn);
}

// Reads no receiver and expects no arguments; it pushes whatever __NotificationCenter::getInstance
// returns as cc.NotificationCenter.
int NotificationCenter_getInstance(lua_State* L) {
    bindings::expectArgumentCount(L, "cc.NotificationCenter:getInstance", 0);
    objectToLua(L, "cc.NotificationCenter", __NotificationCenter::getInstance());
    return 1;
}

// The observer goes with its target; the centre keeps the handler until then (or until unregistered).
int NotificationCenter_registerScriptObserver(lua_State* L) {
    const char* fn = "lua_cocos2dx_NotificationCenter_registerScriptObserver";
    __NotificationCenter* self = centerSelf(L, fn);
    // Three arguments after the receiver, in this order: the target object at index 2, the handler
    // function at index 3 and the notification name at index 4.
    bindings::expectArgumentCount(L, "cc.NotificationCenter:registerScriptObserver", 3);
    Ref* target = bindings::requiredObject<Ref>(L, 2, "cc.Ref", fn);
    tolua_Error err;
    // The function is checked before the name is read; if index 3 is not a function, the binding
    // returns the result of invalidArguments and registers nothing.
    if (!toluafix_isfunction(L, 3, "LUA_FUNCTION", 0, &err)) return bindings::invalidArguments(L, fn);
    const std::string name = bindings::checkString(L, 4, fn);
    // toluafix_ref_function turns the Lua function at index 3 into a reference, and the centre
    // stores that reference against the target and the name.
    self->registerScriptObserver(target, toluafix_ref_function(L, 3, 0), name);
    return 0;
}

int NotificationCenter_unregisterScriptObserver(lua_State* L) {
    const char* fn = "lua_cocos2dx_NotificationCenter_unregisterScriptObserver";
    __NotificationCenter* self = centerSelf(L, fn);
    bindings::expectArgumentCount(L, "cc.NotificationCenter:unregisterScriptObserver", 2);
    Ref* target = bindings::requiredObject<Ref>(L, 2, "cc.Ref", fn);
    // Unregistering is keyed by the same target and name that registration used; no function
    // argument is taken.
    self->unregisterScriptObserver(target, bindings::checkString(L, 3, fn));
    return 0;
}

int NotificationCenter_postNotification(lua_State* L) {
    const char* fn = "lua_cocos2dx_NotificationCenter_postNotification";
    __NotificationCenter* self = centerSelf(L, fn);
    // Accepts one or two arguments, a name alone or a name and an object; any other count is
    // reported with 1 as the expected count.
    const int n = bindings::argumentCount(L);
    if (n != 1 && n != 2)
        return bindings::wrongArgumentCount(L, "cc.NotificationCenter:postNotification", n, 1);
    const std::string name = bindings::checkString(L, 2, fn);
    // With one argument the object is nullptr: postNotification("done") gives n = 1 and posts no
    // object, while postNotification("done", obj) gives n = 2 and reads obj from index 3 with
    // checkObject.
    self->postNotification(name, n == 2 ? bindings::checkObject<Ref>(L, 3, "cc.Ref", fn) : nullptr);
    return 0;
}

const luaL_Reg kNotificationCenterMethods[] = {
    {"getInstance", NotificationCenter_getInstance},
    {"registerScriptObserver", NotificationCenter_registerScriptObserver},
    {"unregisterScriptObserver", NotificationCenter_unregisterScriptObserver},
    {"postNotification", NotificationCenter_postNotification},
    {nullptr, nullptr},
};

// --- cc.Director, cc.Node
// -----------------------------------------------------------------------------------

int Director_endToLua(lua_State* L) {
    // Exposed as endToLua because end is a reserved word in Lua, so a script could not write
    // director:end(); the binding calls Director::end with no arguments.
    auto* self = bindings::self<Director>(L, "cc.Director", "lua_cocos2dx_Director_endToLua");
    bindings::expectArgumentCount(L, "cc.Director:endToLua", 0);
    self->end();
    return 0;
}

const luaL_Reg kDirectorMethods[] = {{"endToLua", Director_endToLua}, {nullptr, nullptr}};

int Node_getEventDispatcher(lua_State* L) {
    auto* self = bindings::self<Node>(L, "cc.Node", "lua_cocos2dx_Node_getEventDispatcher");
    bindings::expectArgumentCount(L, "cc.Node:getEventDispatcher", 0);
    // Pushes the node's dispatcher as cc.EventDispatcher, so scripts can then call the dispatcher
    // methods above on it.
    objectToLua(L, "cc.EventDispatcher", self->getEventDispatcher());
    return 1;
}

const luaL_Reg kNodeMethods[] = {{"getEventDispatcher", Node_getEventDispatcher}, {nullptr, nullptr}};

// Pairs a Lua class name with the method table to add to that class.
struct ClassMethods {
    const char* luaName;
    const luaL_Reg* methods;
};

// Eight classes, each given its table in the order listed; cc.Director and cc.Node each get just
// the one method bound in this file.
const ClassMethods kEventClassMethods[] = {
    {"cc.EventDispatcher", kEventDispatcherMethods},
    {"cc.EventCustom", kEventCustomMethods},
    {"cc.EventListener", kEventListenerMethods},
    {"cc.EventListenerTouchOneByOne", kTouchOneByOneMethods},
    {"cc.EventMouse", kEventMouseMethods},
    {"cc.NotificationCenter", kNotificationCenterMethods},
    {"cc.Director", kDirectorMethods},
    {"cc.Node", kNodeMethods},
};

}  // namespace

// Walks kEventClassMethods and hands each pair to addMethods; it always returns 0 and pushes
// nothing.
int registerEventClasses(lua_State* L) {
    for (const ClassMethods& entry : kEventClassMethods)
        bindings::addMethods(L, entry.luaName, entry.methods);
    return 0;
}
