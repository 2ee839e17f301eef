// The process-wide registry from a native object and a handler type to a Lua function's reference id.
#pragma once

#include "base/Ref.h"

#include <unordered_map>
#include <utility>
#include <vector>

struct lua_State;

namespace cocos2d {

class ScriptHandlerMgr {
public:
    // The numbers are fixed: every binding and the platform results use them.
    enum HandlerType : int {
        HANDLER_NODE = 0,
        HANDLER_MENU_CLICKED = 1,
        HANDLER_CALLFUNC = 2,
        HANDLER_TOUCHES = 4,
        HANDLER_KEYPAD = 5,
        HANDLER_ACCELEROMETER = 6,
        HANDLER_CONTROL_EVENT = 7,  // + bit 0..8: 7..15
        HANDLER_WEBSOCKET_OPEN = 16,
        HANDLER_WEBSOCKET_MESSAGE = 17,
        HANDLER_WEBSOCKET_CLOSE = 18,
        HANDLER_WEBSOCKET_ERROR = 19,
        HANDLER_GL_NODE_DRAW = 20,
        HANDLER_SCROLLVIEW_SCROLL = 21,
        HANDLER_SCROLLVIEW_ZOOM = 22,
        HANDLER_TABLECELL_TOUCHED = 23,
        HANDLER_TABLECELL_HIGHLIGHT = 24,
        HANDLER_TABLECELL_UNHIGHLIGHT = 25,
        HANDLER_TABLECELL_WILL_RECYCLE = 26,
        HANDLER_TABLECELL_SIZE_FOR_INDEX = 27,
        HANDLER_TABLECELL_AT_INDEX = 28,
        HANDLER_TABLEVIEW_NUMBER_OF_CELLS = 29,
        HANDLER_XMLHTTPREQUEST_READY_STATE = 30,
        HANDLER_ASSETSMANAGER_PROGRESS = 31,
        HANDLER_ASSETSMANAGER_SUCCESS = 32,
        HANDLER_ASSETSMANAGER_ERROR = 33,
        HANDLER_ARMATURE_EVENT = 35,
        HANDLER_EVENT_ACCELERATION = 36,
        HANDLER_EVENT_CUSTOM = 37,
        HANDLER_EVENT_KEYBOARD_PRESSED = 38,
        HANDLER_EVENT_KEYBOARD_RELEASED = 39,
        HANDLER_EVENT_TOUCH_BEGAN = 40,
        HANDLER_EVENT_TOUCH_MOVED = 41,
        HANDLER_EVENT_TOUCH_ENDED = 42,
        HANDLER_EVENT_TOUCH_CANCELLED = 43,
        HANDLER_EVENT_TOUCHES_BEGAN = 44,
        HANDLER_EVENT_TOUCHES_MOVED = 45,
        HANDLER_EVENT_TOUCHES_ENDED = 46,
        HANDLER_EVENT_TOUCHES_CANCELLED = 47,
        HANDLER_EVENT_MOUSE_DOWN = 48,
        HANDLER_EVENT_MOUSE_UP = 49,
        HANDLER_EVENT_MOUSE_MOVE = 50,
        HANDLER_EVENT_MOUSE_SCROLL = 51,
        HANDLER_PHYSICS_CONTACT_BEGIN = 53,
        HANDLER_PHYSICS_CONTACT_PRESOLVE = 54,
        HANDLER_PHYSICS_CONTACT_POSTSOLVE = 55,
        HANDLER_PHYSICS_CONTACT_SEPARATE = 56,
        HANDLER_EVENT_FOCUS = 57,
        HANDLER_SPINE_START = 64,
        HANDLER_SPINE_INTERRUPT = 65,
        HANDLER_SPINE_END = 66,
        HANDLER_SPINE_DISPOSE = 67,
        HANDLER_SPINE_COMPLETE = 68,
        HANDLER_SPINE_EVENT = 69,
        HANDLER_CUSTOM_FIRST = 10000,
        HANDLER_PAY_RESULT = 10101,
        HANDLER_SAVE_IMAGE = 10102,
        HANDLER_WEIXIN_ONCE = 10103,
    };

    typedef std::pair<int, int> HandlerPair;  // (handler type, handler id)
    typedef std::vector<HandlerPair> VecHandlerPairs;
    // Looked up once per handler call (every GL node, every frame): hashed, not ordered.
    typedef std::unordered_map<void*, VecHandlerPairs> MapObjectHandlers;

    static ScriptHandlerMgr* getInstance();
    static void destroyInstance();
    virtual ~ScriptHandlerMgr() = default;

    // The handler of the first pair of that type; 0 when there is none.
    int getObjectHandler(void* object, int handlerType) const;
    // Replaces (and releases) a handler of the same type, then appends the pair.
    void addObjectHandler(void* object, int handler, int handlerType);
    // A per-object type for a handler without a fixed one: 10000 and up, above every custom type the object
    // already has, never one of the platform-result types 10101-10103. Returns the type.
    int addCustomHandler(void* object, int handler);
    // Removes the first pair of the type and releases its function.
    void removeObjectHandler(void* object, int handlerType);
    // Releases every handler of the object, in list order, and forgets the object.
    void removeObjectAllHandlers(void* object);

    const MapObjectHandlers& getHandlers() const { return _mapObjectHandlers; }

private:
    ScriptHandlerMgr() = default;
    static void releaseHandler(int handler);

    MapObjectHandlers _mapObjectHandlers;
};

// Placeholder type declared to Lua.
class ScheduleHandlerDelegate : public Ref {
public:
    static ScheduleHandlerDelegate* create();
    virtual void scheduleFunc(float /*elapse*/) {}

protected:
    int _handler = 0;
};

// Declares the Lua user types of the registry and registers the Lua class "ScriptHandlerMgr"; 1.
void registerScriptHandlerMgrTypes(lua_State* L);
int registerScriptHandlerMgr(lua_State* L);

}  // namespace cocos2d
