// The frame scheduler: per-frame updates, interval timers, script entries and work handed over from other
// threads.
#pragma once

#include "base/Ref.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace cocos2d {

typedef std::function<void(float)> ccSchedulerFunc;

// A repeat count that never runs out.
#define CC_REPEAT_FOREVER (UINT_MAX - 1)

class Scheduler : public Ref {
public:
    // Updates at this priority run first and survive a reset of the non-system entries.
    static const int PRIORITY_SYSTEM;
    static const int PRIORITY_NON_SYSTEM_MIN;

    Scheduler();
    ~Scheduler() override;

    void setTimeScale(float scale) { _timeScale = scale; }

    // One frame: updates by priority, timers by creation, script entries, then the cross-thread queue.
    void update(float dt);

    // Keyed callables. `repeat` counts the firings after the first; `delay` postpones the first.
    void schedule(const ccSchedulerFunc& callback, void* target, float interval, unsigned int repeat,
                  float delay, bool paused, const std::string& key);
    void schedule(const ccSchedulerFunc& callback, void* target, float interval, bool paused,
                  const std::string& key);
    // Member-function selectors on a Ref.
    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat, float delay,
                  bool paused);
    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, bool paused);

    // Calls target->update(dt) every frame; lower priorities run first.
    template <class T>
    void scheduleUpdate(T* target, int priority, bool paused) {
        addUpdate(static_cast<void*>(target), priority, paused, [target](float dt) { target->update(dt); });
    }

    void unschedule(const std::string& key, void* target);
    void unschedule(SEL_SCHEDULE selector, Ref* target);
    void unscheduleUpdate(void* target);
    void unscheduleAllForTarget(void* target);
    // Drops every timer and script entry, and the updates whose priority is at least `minPriority`.
    void unscheduleAllWithMinPriority(int minPriority);

    // Each firing sends a schedule script event {handler, elapsed} to the script engine. Returns an id, never
    // 0.
    unsigned int scheduleScriptFunc(unsigned int handler, float interval, bool paused);
    void unscheduleScriptEntry(unsigned int scheduleScriptEntryID);

    bool isScheduled(const std::string& key, const void* target) const;
    bool isScheduled(SEL_SCHEDULE selector, const Ref* target) const;

    void pauseTarget(void* target);
    void resumeTarget(void* target);

    // Any thread. Runs on the main thread in the next frame's update, in the order queued.
    void performFunctionInCocosThread(std::function<void()> function);
    void removeAllFunctionsToBePerformedInCocosThread();

    // Introspection for tests and tools.
    std::size_t getEntryCountForTarget(const void* target) const;
    std::size_t getQueuedFunctionCount() const;

private:
    struct Timer;
    struct UpdateEntry;
    struct TargetState {
        std::size_t entries = 0;
        bool paused = false;
    };

    void addUpdate(void* target, int priority, bool paused, ccSchedulerFunc callback);
    void addTimer(const std::shared_ptr<Timer>& probe);
    std::shared_ptr<Timer> findTimer(const void* target, SEL_SCHEDULE selector, const std::string& key) const;
    void removeTimer(const std::shared_ptr<Timer>& timer);
    void removeUpdate(const std::shared_ptr<UpdateEntry>& entry);
    void noteTargetEntry(void* target, bool paused);
    void dropTargetEntry(void* target);
    bool targetPaused(const void* target) const;
    void sweep();
    void fireTimer(const std::shared_ptr<Timer>& timer, float dt);
    static void onRefDeath(Ref* ref);
    static void endScriptEntry(Timer& entry);

    float _timeScale = 1.0f;
    bool _updating = false;
    std::uint64_t _pass = 0;  // frames run so far; entries born in the running pass wait for the next
    unsigned int _nextScriptId = 0;

    std::vector<std::shared_ptr<UpdateEntry>> _updates;  // sorted by priority, then arrival
    std::vector<std::shared_ptr<Timer>> _timers;         // selector and keyed timers, by creation
    std::vector<std::shared_ptr<Timer>> _scriptEntries;  // by creation, after every timer
    std::unordered_map<const void*, TargetState> _targets;

    mutable std::mutex _queueMutex;
    std::vector<std::function<void()>> _queue;
};

}  // namespace cocos2d
