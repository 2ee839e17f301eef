// Dispatch of engine script events and binding handler events to the Lua handlers of the registry.
#include "LuaEngine.h"

#include "2d/Node.h"
#include "base/Director.h"
#include "base/Event.h"
#include "base/Touch.h"
#include "base/Types.h"

namespace cocos2d {

namespace {

// Short alias for the handler registry, used for its handler-type constants and instance.
typedef ScriptHandlerMgr Mgr;

// Gives 0 when the object has no handler of that type; every dispatcher below stops on 0 without
// pushing anything.
int handlerOf(void* object, int type) {
    return Mgr::getInstance()->getObjectHandler(object, type);
}

// Maps the phase index to the name the Lua handler receives. Any other value gives null, and the
// touch dispatchers then drop the event.
const char* touchPhaseName(int phase) {
    switch (phase) {
        case 0:
            return "began";
        case 1:
            return "moved";
        case 2:
            return "ended";
        case 3:
            return "cancelled";
        default:
            return nullptr;
    }
}

// Touch positions reach Lua in GL coordinates, converted by the Director from the view location.
Vec2 glLocation(Touch* touch) {
    return Director::getInstance()->convertToGL(touch->getLocationInView());
}

}  // namespace

// Routes the engine's script events by type. A null event, no stack, or an unknown type gives 0;
// otherwise the result is whatever the chosen dispatcher returns.
int LuaEngine::sendEvent(ScriptEvent* evt) {
    if (!evt || !_stack) return 0;
    switch (evt->type) {
        case kNodeEvent:
            return handleNodeEvent(evt->data);
        case kMenuClickedEvent:
            return handleMenuClickedEvent(evt->data);
        case kCallFuncEvent:
            return handleCallFuncActionEvent(evt->data);
        case kScheduleEvent:
            return handleScheduler(evt->data);
        case kTouchEvent:
            return handleTouchEvent(evt->data);
        case kTouchesEvent:
            return handleTouchesEvent(evt->data);
        case kKeypadEvent:
            return handleKeypadEvent(evt->data);
        case kAccelerometerEvent:
            return handleAccelerometerEvent(evt->data);
        case kControlEvent:
            return handlerControlEvent(evt->data);
        case kCommonEvent:
            return handleCommonEvent(evt->data);
        default:
            return 0;
    }
}

int LuaEngine::handleNodeEvent(void* data) {
    auto* basic = static_cast<BasicScriptData*>(data);
    if (!basic || !basic->nativeObject || !basic->value) return 0;
    int handler = handlerOf(basic->nativeObject, Mgr::HANDLER_NODE);
    if (!handler) return 0;
    static const char* const kActions[] = {"enter", "exit", "enterTransitionFinish", "exitTransitionStart",
                                           "cleanup"};
    // The value points at an int that indexes kActions. For example, 2 sends
    // "enterTransitionFinish"; values outside 0 to 4 call nothing.
    int action = *static_cast<int*>(basic->value);
    if (action < 0 || action > 4) return 0;
    _stack->pushString(kActions[action]);
    return callHandler(handler, 1);
}

int LuaEngine::handleMenuClickedEvent(void* data) {
    auto* basic = static_cast<BasicScriptData*>(data);
    if (!basic || !basic->nativeObject) return 0;
    int handler = handlerOf(basic->nativeObject, Mgr::HANDLER_MENU_CLICKED);
    if (!handler) return 0;
    // The native object is taken as a Ref and then as a Node. The handler gets the item's tag and
    // then the item itself.
    auto* item = static_cast<Node*>(static_cast<Ref*>(basic->nativeObject));
    _stack->pushInt(item->getTag());
    _stack->pushObject(item, "cc.MenuItem");
    return callHandler(handler, 2);
}

int LuaEngine::handleCallFuncActionEvent(void* data) {
    auto* basic = static_cast<BasicScriptData*>(data);
    if (!basic || !basic->nativeObject) return 0;
    int handler = handlerOf(basic->nativeObject, Mgr::HANDLER_CALLFUNC);
    if (!handler) return 0;
    int numArgs = 0;
    // The target is optional; when it is null the handler is called with no arguments.
    if (auto* target = static_cast<Ref*>(basic->value)) {
        _stack->pushObject(target, "cc.Node");
        numArgs = 1;
    }
    return callHandler(handler, numArgs);
}

int LuaEngine::handleScheduler(void* data) {
    auto* schedule = static_cast<SchedulerScriptData*>(data);
    // The handler id travels in the schedule data itself and is not looked up in the registry.
    if (!schedule || schedule->handler == 0) return 0;
    _stack->pushFloat(schedule->elapse);
    return callHandler(schedule->handler, 1);
}

int LuaEngine::handleTouchEvent(void* data) {
    auto* touchData = static_cast<TouchScriptData*>(data);
    if (!touchData || !touchData->nativeObject || !touchData->touch) return 0;
    // Single-touch events use the same HANDLER_TOUCHES registration as multi-touch ones. The
    // handler gets the phase name, then x and y.
    int handler = handlerOf(touchData->nativeObject, Mgr::HANDLER_TOUCHES);
    if (!handler) return 0;
    const char* phase = touchPhaseName(touchData->actionType);
    if (!phase) return 0;
    Vec2 pt = glLocation(touchData->touch);
    _stack->pushString(phase);
    _stack->pushFloat(pt.x);
    _stack->pushFloat(pt.y);
    return callHandler(handler, 3);
}

int LuaEngine::handleTouchesEvent(void* data) {
    auto* touchesData = static_cast<TouchesScriptData*>(data);
    if (!touchesData || !touchesData->nativeObject || !touchesData->touches || touchesData->touches->empty())
        return 0;
    int handler = handlerOf(touchesData->nativeObject, Mgr::HANDLER_TOUCHES);
    if (!handler) return 0;
    const char* phase = touchPhaseName(touchesData->actionType);
    if (!phase) return 0;
    lua_State* L = _stack->getLuaState();
    _stack->pushString(phase);
    // The handler gets one flat table with three entries per touch: x, y and id. Two touches fill
    // keys 1 to 6 as x1, y1, id1, x2, y2, id2. A null touch is skipped, and because i only
    // advances on a store, no holes are left.
    lua_newtable(L);
    int i = 1;
    for (Touch* const* it = touchesData->touches->begin; it != touchesData->touches->end; ++it) {
        Touch* touch = *it;
        if (!touch) continue;
        Vec2 pt = glLocation(touch);
        lua_pushnumber(L, pt.x);
        lua_rawseti(L, -2, i++);
        lua_pushnumber(L, pt.y);
        lua_rawseti(L, -2, i++);
        lua_pushinteger(L, touch->getId());
        lua_rawseti(L, -2, i++);
    }
    return callHandler(handler, 2);
}

int LuaEngine::handleKeypadEvent(void* data) {
    auto* keypad = static_cast<KeypadScriptData*>(data);
    if (!keypad || !keypad->nativeObject) return 0;
    int handler = handlerOf(keypad->nativeObject, Mgr::HANDLER_KEYPAD);
    if (!handler) return 0;
    // Only action codes 6 and 18 have names; any other keypad action reaches no handler.
    const char* name = keypad->actionType == 6    ? "backClicked"
                       : keypad->actionType == 18 ? "menuClicked"
                                                  : nullptr;
    if (!name) return 0;
    _stack->pushString(name);
    return callHandler(handler, 1);
}

int LuaEngine::handleAccelerometerEvent(void* data) {
    auto* basic = static_cast<BasicScriptData*>(data);
    if (!basic || !basic->nativeObject || !basic->value) return 0;
    int handler = handlerOf(basic->nativeObject, Mgr::HANDLER_ACCELEROMETER);
    if (!handler) return 0;
    auto* acc = static_cast<Acceleration*>(basic->value);
    // All four values are narrowed to float before they are pushed.
    _stack->pushFloat(static_cast<float>(acc->x));
    _stack->pushFloat(static_cast<float>(acc->y));
    _stack->pushFloat(static_cast<float>(acc->z));
    _stack->pushFloat(static_cast<float>(acc->timestamp));
    return callHandler(handler, 4);
}

int LuaEngine::handlerControlEvent(void* data) {
    auto* basic = static_cast<BasicScriptData*>(data);
    if (!basic || !basic->nativeObject || !basic->value) return 0;
    // Bits 0 to 8 of the mask each select the handler registered at HANDLER_CONTROL_EVENT plus
    // that bit. A mask of 5 (bits 0 and 2) calls the +0 and +2 handlers, each with the object and
    // the whole mask. The result is that of the last call made, or 0 if none was made.
    int mask = *static_cast<int*>(basic->value);
    int ret = 0;
    for (int i = 0; i <= 8; ++i) {
        if (!(mask & (1 << i))) continue;
        int handler = handlerOf(basic->nativeObject, Mgr::HANDLER_CONTROL_EVENT + i);
        if (!handler) continue;
        _stack->pushObject(static_cast<Ref*>(basic->nativeObject), "cc.Ref");
        _stack->pushInt(mask);
        ret = callHandler(handler, 2);
    }
    return ret;
}

int LuaEngine::handleCommonEvent(void* data) {
    auto* common = static_cast<CommonScriptData*>(data);
    if (!common || common->handler == 0) return 0;
    _stack->pushString(common->eventName);
    int numArgs = 1;
    if (common->eventSource) {
        _stack->pushObject(common->eventSource,
                           common->eventSourceClassName[0] ? common->eventSourceClassName : "cc.Ref");
        numArgs = 2;
    }
    return callHandler(common->handler, numArgs);
}

// Handles the binding events, whose type doubles as the registry key for the handler lookup.
// Unknown types and a missing stack give 0.
int LuaEngine::handleEvent(int type, void* data) {
    if (!_stack) return 0;
    switch (type) {
        case Mgr::HANDLER_SCROLLVIEW_SCROLL:
        case Mgr::HANDLER_SCROLLVIEW_ZOOM:
        case Mgr::HANDLER_TABLECELL_TOUCHED:
        case Mgr::HANDLER_TABLECELL_HIGHLIGHT:
        case Mgr::HANDLER_TABLECELL_UNHIGHLIGHT:
        case Mgr::HANDLER_TABLECELL_WILL_RECYCLE:
            return handleTableViewEvent(type, data);
        case Mgr::HANDLER_ASSETSMANAGER_PROGRESS:
        case Mgr::HANDLER_ASSETSMANAGER_SUCCESS:
        case Mgr::HANDLER_ASSETSMANAGER_ERROR:
            return handleAssetsManagerEvent(type, data);
        case Mgr::HANDLER_ARMATURE_EVENT:
            return handleArmatureWrapper(type, data);
        case Mgr::HANDLER_EVENT_ACCELERATION:
            return handleEventAcc(data);
        case Mgr::HANDLER_EVENT_CUSTOM:
            return handleEventCustom(data);
        case Mgr::HANDLER_EVENT_KEYBOARD_PRESSED:
        case Mgr::HANDLER_EVENT_KEYBOARD_RELEASED:
            return handleEventKeyboard(type, data);
        case Mgr::HANDLER_EVENT_TOUCH_BEGAN:
        case Mgr::HANDLER_EVENT_TOUCH_MOVED:
        case Mgr::HANDLER_EVENT_TOUCH_ENDED:
        case Mgr::HANDLER_EVENT_TOUCH_CANCELLED:
            return handleEventTouch(type, data);
        case Mgr::HANDLER_EVENT_TOUCHES_BEGAN:
        case Mgr::HANDLER_EVENT_TOUCHES_MOVED:
        case Mgr::HANDLER_EVENT_TOUCHES_ENDED:
        case Mgr::HANDLER_EVENT_TOUCHES_CANCELLED:
            return handleEventTouches(type, data);
        case Mgr::HANDLER_EVENT_MOUSE_DOWN:
        case Mgr::HANDLER_EVENT_MOUSE_UP:
        case Mgr::HANDLER_EVENT_MOUSE_MOVE:
        case Mgr::HANDLER_EVENT_MOUSE_SCROLL:
            return handleEventMouse(type, data);
        default:
            return 0;
    }
}

int LuaEngine::handleEvent(int type, void* data, int numResults,
                           const std::function<void(lua_State*, int)>& func) {
    // Only the three table-view queries that return values are handled here; any other type gives
    // 0.
    if (!_stack) return 0;
    switch (type) {
        case Mgr::HANDLER_TABLECELL_SIZE_FOR_INDEX:
        case Mgr::HANDLER_TABLECELL_AT_INDEX:
        case Mgr::HANDLER_TABLEVIEW_NUMBER_OF_CELLS:
            return handleTableViewEvent(type, data, numResults, func);
        default:
            return 0;
    }
}

namespace {
// The (object, record) pair every handler event carries; both must be set.
BasicScriptData* eventPair(void* data) {
    // Null unless both the native object and its record are present, so each dispatcher below can
    // reject bad data with a single test.
    auto* basic = static_cast<BasicScriptData*>(data);
    return basic && basic->nativeObject && basic->value ? basic : nullptr;
}
}  // namespace

int LuaEngine::handleTableViewEvent(int type, void* data) {
    BasicScriptData* basic = eventPair(data);
    if (!basic) return 0;
    int handler = handlerOf(basic->nativeObject, type);
    if (!handler) return 0;
    auto* tableView = static_cast<Ref*>(basic->nativeObject);
    // Scroll and zoom events pass only the table view.
    if (type == Mgr::HANDLER_SCROLLVIEW_SCROLL || type == Mgr::HANDLER_SCROLLVIEW_ZOOM) {
        _stack->pushObject(tableView, "cc.TableView");
        return callHandler(handler, 1);
    }
    // For the cell events the record holds the cell; with no cell, nothing is called.
    auto* record = static_cast<LuaTableViewEventData*>(basic->value);
    auto* cell = static_cast<Ref*>(record->value);
    if (!cell) return 0;
    _stack->pushObject(tableView, "cc.TableView");
    _stack->pushObject(cell, "cc.TableViewCell");
    return callHandler(handler, 2);
}

int LuaEngine::handleTableViewEvent(int type, void* data, int numResults,
                                    const std::function<void(lua_State*, int)>& func) {
    BasicScriptData* basic = eventPair(data);
    // A request for no results is refused before the handler lookup.
    if (!basic || numResults <= 0) return 0;
    int handler = handlerOf(basic->nativeObject, type);
    if (!handler) return 0;
    auto* record = static_cast<LuaTableViewEventData*>(basic->value);
    _stack->pushObject(static_cast<Ref*>(basic->nativeObject), "cc.TableView");
    int numArgs = 1;
    if (type != Mgr::HANDLER_TABLEVIEW_NUMBER_OF_CELLS) {
        // The record points at an int index, which is pushed as a long; a null pointer sends 0.
        // The cell-count query gets only the table view.
        _stack->pushLong(record->value ? *static_cast<int*>(record->value) : 0);
        numArgs = 2;
    }
    // The handler's own result count, whatever the caller asked for.
    int results = type == Mgr::HANDLER_TABLECELL_SIZE_FOR_INDEX ? 2 : 1;
    // The handler is called with the count chosen above, func reads its results, and the value
    // executeFunction returns is passed back unchanged.
    return _stack->executeFunction(handler, numArgs, results, func);
}

int LuaEngine::handleAssetsManagerEvent(int type, void* data) {
    BasicScriptData* basic = eventPair(data);
    if (!basic) return 0;
    int handler = handlerOf(basic->nativeObject, type);
    if (!handler) return 0;
    int numArgs = 0;
    // The success event carries no argument; progress and error pass the int found in the record.
    if (type != Mgr::HANDLER_ASSETSMANAGER_SUCCESS) {
        _stack->pushInt(*static_cast<int*>(basic->value));
        numArgs = 1;
    }
    return callHandler(handler, numArgs);
}

int LuaEngine::handleArmatureWrapper(int type, void* data) {
    BasicScriptData* basic = eventPair(data);
    if (!basic) return 0;
    int handler = handlerOf(basic->nativeObject, type);
    if (!handler) return 0;
    auto* wrapper = static_cast<LuaArmatureWrapperEventData*>(basic->value);
    typedef LuaArmatureWrapperEventData::LuaArmatureWrapperEventType Kind;
    // An armature event without event data calls nothing.
    if (!wrapper->eventData) return 0;
    switch (wrapper->eventType) {
        case Kind::MOVEMENT_EVENT: {
            auto* movement = static_cast<LuaArmatureMovementEventData*>(wrapper->eventData);
            // Movement events pass the armature, the movement type and the movement id. The string
            // length is given explicitly, so the whole id is kept.
            _stack->pushObject(static_cast<Ref*>(movement->objTarget), "ccs.Armature");
            _stack->pushInt(movement->movementType);
            _stack->pushString(movement->movementID.c_str(), static_cast<int>(movement->movementID.size()));
            callHandler(handler, 3);
            break;
        }
        case Kind::FRAME_EVENT: {
            auto* frame = static_cast<LuaArmatureFrameEventData*>(wrapper->eventData);
            // Frame events pass the bone, the frame event name, the origin frame index and the
            // current frame index.
            _stack->pushObject(static_cast<Ref*>(frame->objTarget), "ccs.Bone");
            _stack->pushString(frame->frameEventName.c_str(), static_cast<int>(frame->frameEventName.size()));
            _stack->pushInt(frame->originFrameIndex);
            _stack->pushInt(frame->currentFrameIndex);
            callHandler(handler, 4);
            break;
        }
        case Kind::BG_LOAD_PROGRESS:
            // For background loading, the event data is a float progress value.
            _stack->pushFloat(*static_cast<float*>(wrapper->eventData));
            callHandler(handler, 1);
            break;
    }
    // This always returns 0, whatever the handler gave.
    return 0;
}

int LuaEngine::handleEventAcc(void* data) {
    BasicScriptData* basic = eventPair(data);
    if (!basic) return 0;
    int handler = handlerOf(basic->nativeObject, Mgr::HANDLER_EVENT_ACCELERATION);
    if (!handler) return 0;
    // The handler gets the event, then x, y, z and timestamp. These are pushed as Lua numbers
    // directly, without the float narrowing used in handleAccelerometerEvent.
    auto* record = static_cast<LuaEventAccelerationData*>(basic->value);
    auto* acc = static_cast<Acceleration*>(record->acc);
    if (!acc) return 0;
    lua_State* L = _stack->getLuaState();
    _stack->pushObject(record->event, "cc.Event");
    lua_pushnumber(L, acc->x);
    lua_pushnumber(L, acc->y);
    lua_pushnumber(L, acc->z);
    lua_pushnumber(L, acc->timestamp);
    return callHandler(handler, 5);
}

int LuaEngine::handleEventCustom(void* data) {
    BasicScriptData* basic = eventPair(data);
    if (!basic) return 0;
    int handler = handlerOf(basic->nativeObject, Mgr::HANDLER_EVENT_CUSTOM);
    if (!handler) return 0;
    // The record here is the custom event itself.
    _stack->pushObject(static_cast<Ref*>(basic->value), "cc.EventCustom");
    return callHandler(handler, 1);
}

int LuaEngine::handleEventKeyboard(int type, void* data) {
    BasicScriptData* basic = eventPair(data);
    if (!basic) return 0;
    int handler = handlerOf(basic->nativeObject, type);
    if (!handler) return 0;
    auto* record = static_cast<LuaEventKeyboarData*>(basic->value);
    // The type selects the pressed or released handler. Both receive the key code and then the
    // event.
    _stack->pushInt(record->keyCode);
    _stack->pushObject(record->event, "cc.Event");
    return callHandler(handler, 2);
}

int LuaEngine::handleEventTouch(int type, void* data) {
    BasicScriptData* basic = eventPair(data);
    if (!basic) return 0;
    int handler = handlerOf(basic->nativeObject, type);
    if (!handler) return 0;
    auto* record = static_cast<LuaEventTouchData*>(basic->value);
    // Both the touch and the event must be present, or nothing is called.
    if (!record->touch || !record->event) return 0;
    _stack->pushObject(record->touch, "cc.Touch");
    _stack->pushObject(record->event, "cc.Event");
    return callHandler(handler, 2);
}

int LuaEngine::handleEventTouches(int type, void* data) {
    BasicScriptData* basic = eventPair(data);
    if (!basic) return 0;
    int handler = handlerOf(basic->nativeObject, type);
    if (!handler) return 0;
    auto* record = static_cast<LuaEventTouchesData*>(basic->value);
    if (record->touches.empty() || !record->event) return 0;
    lua_State* L = _stack->getLuaState();
    // The handler gets an array of Touch objects starting at key 1, followed by the event.
    lua_newtable(L);
    int i = 1;
    for (Touch* touch : record->touches) {
        _stack->pushObject(touch, "cc.Touch");
        lua_rawseti(L, -2, i++);
    }
    _stack->pushObject(record->event, "cc.Event");
    return callHandler(handler, 2);
}

int LuaEngine::handleEventMouse(int type, void* data) {
    BasicScriptData* basic = eventPair(data);
    if (!basic) return 0;
    int handler = handlerOf(basic->nativeObject, type);
    if (!handler) return 0;
    auto* record = static_cast<LuaEventMouseData*>(basic->value);
    if (!record->event) return 0;
    // All four mouse types pass only the event.
    _stack->pushObject(record->event, "cc.Event");
    return callHandler(handler, 1);
}

}  // namespace cocos2d
