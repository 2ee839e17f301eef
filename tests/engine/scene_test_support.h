// Shared by the scene, scheduler and event tests: a script engine that records what it is sent, and a fixture
// that leaves the Director as it found it.
#pragma once

#include "2d/Node.h"
#include "TestHooks.h"
#include "base/ScriptSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace scenetest {

// Records every script event as {kind, object, action or handler, elapsed}.
struct RecordedEvent {
    // The ScriptEvent type, stored as an int.
    int kind;
    void* object;
    // The node action for node events, or the script handler for schedule events; 0 otherwise.
    int value;
    // Set only for schedule events, from the scheduler's elapsed time.
    float elapsed;
};

// Writes every call it receives into three vectors it does not own, so they must outlive it; the
// fixture supplies its own members. Calls that are not recorded just return 0 or false.
class RecordingEngine : public cocos2d::ScriptEngineProtocol {
public:
    std::vector<RecordedEvent>* log;
    std::vector<int>* removedHandlers;
    std::vector<std::pair<int, float>>* scheduleCalls;

    RecordingEngine(std::vector<RecordedEvent>* l, std::vector<int>* removed,
                    std::vector<std::pair<int, float>>* s)
        : log(l), removedHandlers(removed), scheduleCalls(s) {}

    int executeString(const char*) override { return 0; }
    int executeScriptFile(const char*) override { return 0; }
    int executeGlobalFunction(const char*) override { return 0; }
    bool handleAssert(const char*) override { return false; }
    bool parseConfig(cocos2d::ConfigType, const std::string&) override { return false; }
    void removeScriptHandler(int handler) override { removedHandlers->push_back(handler); }
    int executeSchedule(int handler, float dt, cocos2d::Node*) override {
        scheduleCalls->push_back({handler, dt});
        return 0;
    }
    int sendEvent(cocos2d::ScriptEvent* evt) override {
        using namespace cocos2d;
        // Starts with no object and zeros; each branch below fills only the fields its event kind
        // carries.
        RecordedEvent r{static_cast<int>(evt->type), nullptr, 0, 0};
        if (evt->type == kScheduleEvent) {
            auto* d = static_cast<SchedulerScriptData*>(evt->data);
            r.value = d->handler;
            r.elapsed = d->elapse;
        } else {
            auto* d = static_cast<BasicScriptData*>(evt->data);
            r.object = d->nativeObject;
            // A node event's value points to an int that holds the node action.
            if (evt->type == kNodeEvent) r.value = *static_cast<int*>(d->value);
            if (evt->type == kCallFuncEvent) r.object = d->value;  // the target node
        }
        log->push_back(r);
        return 0;
    }
};

class EngineFixture : public ::testing::Test {
protected:
    std::vector<RecordedEvent> events;
    std::vector<int> removedHandlers;
    std::vector<std::pair<int, float>> scheduleCalls;

    // The engine points into this fixture's vectors, so tests read events, removedHandlers and
    // scheduleCalls directly.
    void installScriptEngine() {
        cocos2d::ScriptEngineManager::getInstance()->setScriptEngine(
            new RecordingEngine(&events, &removedHandlers, &scheduleCalls));
    }
    void TearDown() override {
        // The Director is reset before the script engine manager is destroyed, so the next test
        // starts with neither a scene nor a script engine.
        cocos2d::testhooks::resetDirector();
        cocos2d::ScriptEngineManager::destroyInstance();
    }
};

}  // namespace scenetest
