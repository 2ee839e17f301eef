// The records bindings hand to LuaEngine::handleEvent for listener, table-view and armature events.
#pragma once

#include <string>
#include <vector>

namespace cocos2d {

class Acceleration;
class Event;
class Touch;

// Types 21-29: for 23-26 the cell, for 27-29 a pointer to the index (int); for 21-22 not read.
struct LuaTableViewEventData {
    void* value;
    explicit LuaTableViewEventData(void* inValue = nullptr) : value(inValue) {}
};

// Type 35.
struct LuaArmatureWrapperEventData {
    enum class LuaArmatureWrapperEventType { MOVEMENT_EVENT = 0, FRAME_EVENT = 1, BG_LOAD_PROGRESS = 2 };
    LuaArmatureWrapperEventType eventType;
    void* eventData;
    LuaArmatureWrapperEventData(LuaArmatureWrapperEventType type, void* data)
        : eventType(type), eventData(data) {}
};

struct LuaArmatureMovementEventData {
    void* objTarget;  // the armature
    int movementType;
    std::string movementID;
};

struct LuaArmatureFrameEventData {
    void* objTarget;  // the bone
    std::string frameEventName;
    int originFrameIndex;
    int currentFrameIndex;
};

// Type 36.
struct LuaEventAccelerationData {
    void* acc;  // Acceleration*
    Event* event;
    LuaEventAccelerationData(void* inAcc, Event* inEvent) : acc(inAcc), event(inEvent) {}
};

// Types 38-39.
struct LuaEventKeyboarData {
    int keyCode;
    Event* event;
    LuaEventKeyboarData(int inKeyCode, Event* inEvent) : keyCode(inKeyCode), event(inEvent) {}
};

// Types 40-43.
struct LuaEventTouchData {
    Touch* touch;
    Event* event;
    LuaEventTouchData(Touch* inTouch, Event* inEvent) : touch(inTouch), event(inEvent) {}
};

// Types 44-47.
struct LuaEventTouchesData {
    std::vector<Touch*> touches;
    Event* event;
    LuaEventTouchesData(std::vector<Touch*> inTouches, Event* inEvent)
        : touches(std::move(inTouches)), event(inEvent) {}
};

// Types 48-51.
struct LuaEventMouseData {
    Event* event;
    explicit LuaEventMouseData(Event* inEvent) : event(inEvent) {}
};

}  // namespace cocos2d
