// The script-engine interface, the records sent with script events, and the manager holding the engine.
#pragma once

#include "base/Ref.h"

#include <cstring>
#include <functional>
#include <string>

struct lua_State;

namespace cocos2d {

class Node;
class Touch;
class Event;
class Acceleration;
class __NotificationCenter;

enum ccScriptType { kScriptTypeNone = 0, kScriptTypeLua, kScriptTypeJavascript };

enum ScriptEventType {
    kNodeEvent = 0,
    kMenuClickedEvent,
    kCallFuncEvent,
    kScheduleEvent,
    kTouchEvent,
    kTouchesEvent,
    kKeypadEvent,
    kAccelerometerEvent,
    kControlEvent,
    kCommonEvent,
};

// Node actions carried by kind-0 events.
enum {
    kNodeOnEnter = 0,
    kNodeOnExit,
    kNodeOnEnterTransitionDidFinish,
    kNodeOnExitTransitionDidStart,
    kNodeOnCleanup
};

enum class ConfigType { NONE, COCOSTUDIO };

struct ScriptEvent {
    ScriptEventType type;
    void* data;
    ScriptEvent(ScriptEventType inType, void* inData) : type(inType), data(inData) {}
};

struct BasicScriptData {
    void* nativeObject;
    void* value;
    BasicScriptData(void* inObject, void* inValue = nullptr) : nativeObject(inObject), value(inValue) {}
};
typedef BasicScriptData ObjectScriptEventData;

struct SchedulerScriptData {
    int handler;
    float elapse;
    void* node;
    SchedulerScriptData(int inHandler, float inElapse, void* inNode = nullptr)
        : handler(inHandler), elapse(inElapse), node(inNode) {}
};

enum class EventTouchPhase { BEGAN, MOVED, ENDED, CANCELLED };

struct TouchScriptData {
    int actionType;
    void* nativeObject;
    Touch* touch;
    TouchScriptData(int inAction, void* inObject, Touch* inTouch)
        : actionType(inAction), nativeObject(inObject), touch(inTouch) {}
};

// The touches of a kind-5 event: a contiguous array given by begin and end.
struct TouchList {
    Touch* const* begin;
    Touch* const* end;
    bool empty() const { return begin == end; }
    size_t size() const { return static_cast<size_t>(end - begin); }
};

struct TouchesScriptData {
    int actionType;
    void* nativeObject;
    const TouchList* touches;
    TouchesScriptData(int inAction, void* inObject, const TouchList* inTouches)
        : actionType(inAction), nativeObject(inObject), touches(inTouches) {}
};

struct KeypadScriptData {
    int actionType;
    void* nativeObject;
    KeypadScriptData(int inAction, void* inObject) : actionType(inAction), nativeObject(inObject) {}
};

// Kind-9 record: each text is cut to 63 bytes and terminated; a null text leaves the field all zero.
struct CommonScriptData {
    int handler;
    char eventName[64];
    Ref* eventSource;
    char eventSourceClassName[64];

    CommonScriptData(int inHandler, const char* inName, Ref* inSource = nullptr,
                     const char* inClassName = nullptr)
        : handler(inHandler), eventSource(inSource) {
        copyCut(eventName, inName);
        copyCut(eventSourceClassName, inClassName);
    }

private:
    static void copyCut(char (&field)[64], const char* text) {
        std::memset(field, 0, sizeof field);
        if (text) std::strncpy(field, text, sizeof field - 1);
    }
};
typedef CommonScriptData CommonEventRecord;

// The interface the engine calls on its script engine. The slot order is the interface's own; the defaults do
// nothing and answer 0 or false.
class ScriptEngineProtocol {
public:
    ScriptEngineProtocol() = default;
    virtual ~ScriptEngineProtocol() = default;

    virtual ccScriptType getScriptType() { return kScriptTypeNone; }
    virtual void retainScriptObject(Ref* /*owner*/, Ref* /*target*/) {}
    virtual void rootScriptObject(Ref* /*target*/) {}
    virtual void releaseScriptObject(Ref* /*owner*/, Ref* /*target*/) {}
    virtual void unrootScriptObject(Ref* /*target*/) {}
    virtual void releaseAllChildrenRecursive(Node* /*node*/) {}
    virtual void releaseAllNativeRefs(Ref* /*owner*/) {}
    virtual void removeObjectReference(Ref* /*obj*/) {}
    virtual void removeScriptHandler(int /*handler*/) {}
    virtual int copyScriptHandler(int /*handler*/) { return 0; }
    virtual int executeString(const char* /*codes*/) = 0;
    virtual int executeScriptFile(const char* /*filename*/) = 0;
    virtual int executeGlobalFunction(const char* /*functionName*/) = 0;
    virtual int sendEvent(ScriptEvent* /*evt*/) = 0;
    virtual bool handleAssert(const char* /*msg*/) = 0;
    virtual void setCalledFromScript(bool called) { _calledFromScript = called; }
    virtual bool isCalledFromScript() { return _calledFromScript; }
    virtual bool parseConfig(ConfigType /*type*/, const std::string& /*str*/) = 0;
    virtual void rootObject(Ref* /*obj*/) {}
    virtual void unrootObject(Ref* /*obj*/) {}
    virtual void removeObjectProxy(Ref* /*obj*/) {}
    virtual void garbageCollect() {}

    // Hooks the engine calls for script observers of the notification centre and Lua node updates.
    virtual int executeNotificationEvent(__NotificationCenter* /*center*/, const char* /*name*/) { return 0; }
    virtual int executeSchedule(int /*handler*/, float /*dt*/, Node* /*node*/ = nullptr) { return 0; }

protected:
    bool _calledFromScript = false;
};

class ScriptEngineManager {
public:
    static ScriptEngineManager* getInstance();
    // The manager if it was ever made; never creates it (destructors run this late).
    static ScriptEngineManager* getInstanceIfExists();
    static void destroyInstance();
    // The script engine in use; null when there is none. Never creates the manager either.
    static ScriptEngineProtocol* getScriptEngineIfExists();
    // Gives a handler back to the script engine in use, when there is one.
    static void releaseScriptHandler(int handler);

    ~ScriptEngineManager();
    ScriptEngineProtocol* getScriptEngine() { return _scriptEngine; }
    // Takes ownership; a previous engine is deleted.
    void setScriptEngine(ScriptEngineProtocol* engine);
    // Deletes the engine and clears the pointer first, so nothing reached from the destructor sees a dying
    // engine.
    void removeScriptEngine();
    // Forgets the engine without deleting it, when it is the one held: an engine deleted by its own owner.
    void forgetScriptEngine(ScriptEngineProtocol* engine) {
        if (_scriptEngine == engine) _scriptEngine = nullptr;
    }

    static void sendNodeEventToLua(Node* node, int action);

private:
    ScriptEngineProtocol* _scriptEngine = nullptr;
};

}  // namespace cocos2d
