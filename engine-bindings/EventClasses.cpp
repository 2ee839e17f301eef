// The dispatcher, custom-event, listener and director methods that scripts use to listen to engine events.
#include "EventClasses.h"

#include "BindingSupport.h"

#include "2d/Node.h"
#include "base/Director.h"
#include "base/EventCustom.h"
#include "base/EventDispatcher.h"
#include "base/EventListener.h"

#include <new>
#include <string>

using namespace cocos2d;

namespace {

// --- cc.EventDispatcher
// -------------------------------------------------------------------------------------

EventDispatcher* dispatcherSelf(lua_State* L, const char* fn) {
    return bindings::self<EventDispatcher>(L, "cc.EventDispatcher", fn);
}

int EventDispatcher_addEventListenerWithSceneGraphPriority(lua_State* L) {
    const char* fn = "lua_cocos2dx_EventDispatcher_addEventListenerWithSceneGraphPriority";
    EventDispatcher* self = dispatcherSelf(L, fn);
    bindings::expectArgumentCount(L, "cc.EventDispatcher:addEventListenerWithSceneGraphPriority", 2);
    auto* listener = bindings::requiredObject<EventListener>(L, 2, "cc.EventListener", fn);
    auto* node = bindings::requiredObject<Node>(L, 3, "cc.Node", fn);
    self->addEventListenerWithSceneGraphPriority(listener, node);
    return 0;
}

int EventDispatcher_addEventListenerWithFixedPriority(lua_State* L) {
    const char* fn = "lua_cocos2dx_EventDispatcher_addEventListenerWithFixedPriority";
    EventDispatcher* self = dispatcherSelf(L, fn);
    bindings::expectArgumentCount(L, "cc.EventDispatcher:addEventListenerWithFixedPriority", 2);
    auto* listener = bindings::requiredObject<EventListener>(L, 2, "cc.EventListener", fn);
    int priority = bindings::checkInt(L, 3, fn);
    self->addEventListenerWithFixedPriority(listener, priority);
    return 0;
}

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
    self->dispatchEvent(bindings::requiredObject<Event>(L, 2, "cc.Event", fn));
    return 0;
}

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
    const char* fn = "lua_cocos2dx_EventCustom_constructor";
    bindings::expectArgumentCount(L, "cc.EventCustom:new", 1);
    std::string name = bindings::checkString(L, 2, fn);
    auto* event = new (std::nothrow) EventCustom(name);
    if (!event) return 0;
    event->autorelease();
    objectToLua(L, "cc.EventCustom", event);
    return 1;
}

const luaL_Reg kEventCustomMethods[] = {{"new", EventCustom_new}, {nullptr, nullptr}};

int EventListener_setEnabled(lua_State* L) {
    const char* fn = "lua_cocos2dx_EventListener_setEnabled";
    auto* self = bindings::self<EventListener>(L, "cc.EventListener", fn);
    bindings::expectArgumentCount(L, "cc.EventListener:setEnabled", 1);
    self->setEnabled(bindings::checkBoolean(L, 2, fn));
    return 0;
}

const luaL_Reg kEventListenerMethods[] = {{"setEnabled", EventListener_setEnabled}, {nullptr, nullptr}};

// --- cc.Director, cc.Node
// -----------------------------------------------------------------------------------

int Director_endToLua(lua_State* L) {
    auto* self = bindings::self<Director>(L, "cc.Director", "lua_cocos2dx_Director_endToLua");
    bindings::expectArgumentCount(L, "cc.Director:endToLua", 0);
    self->end();
    return 0;
}

const luaL_Reg kDirectorMethods[] = {{"endToLua", Director_endToLua}, {nullptr, nullptr}};

int Node_getEventDispatcher(lua_State* L) {
    auto* self = bindings::self<Node>(L, "cc.Node", "lua_cocos2dx_Node_getEventDispatcher");
    bindings::expectArgumentCount(L, "cc.Node:getEventDispatcher", 0);
    objectToLua(L, "cc.EventDispatcher", self->getEventDispatcher());
    return 1;
}

const luaL_Reg kNodeMethods[] = {{"getEventDispatcher", Node_getEventDispatcher}, {nullptr, nullptr}};

struct ClassMethods {
    const char* luaName;
    const luaL_Reg* methods;
};

const ClassMethods kEventClassMethods[] = {
    {"cc.EventDispatcher", kEventDispatcherMethods},
    {"cc.EventCustom", kEventCustomMethods},
    {"cc.EventListener", kEventListenerMethods},
    {"cc.Director", kDirectorMethods},
    {"cc.Node", kNodeMethods},
};

}  // namespace

int registerEventClasses(lua_State* L) {
    if (!L) return 0;
    for (const ClassMethods& entry : kEventClassMethods)
        bindings::addMethods(L, entry.luaName, entry.methods);
    return 0;
}
