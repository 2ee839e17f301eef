// The frame scheduler. Entries are marked when removed and swept after the pass, so callbacks may change the
// schedule freely; entries born during a pass wait for the next one.
#include "base/Scheduler.h"

#include "base/ScriptSupport.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {

const int Scheduler::PRIORITY_SYSTEM = INT_MIN;
const int Scheduler::PRIORITY_NON_SYSTEM_MIN = INT_MIN + 1;

struct Scheduler::Timer {
    enum class Kind { Selector, Keyed, Script };
    Kind kind = Kind::Keyed;
    void* target = nullptr;
    SEL_SCHEDULE selector = nullptr;
    std::string key;
    ccSchedulerFunc callback;
    unsigned int handler = 0;  // script entries
    unsigned int id = 0;       // script entries
    bool ownPaused = false;    // script entries have no target to pause

    float interval = 0;
    float delay = 0;
    unsigned int repeat = 0;  // firings after the first
    unsigned int fired = 0;
    bool useDelay = false;
    float accumulated = 0;
    float sinceLast = 0;

    bool removed = false;
    std::uint64_t bornPass = 0;

    void restart(float newInterval, unsigned int newRepeat, float newDelay) {
        interval = std::max(0.0f, newInterval);
        repeat = newRepeat;
        delay = std::max(0.0f, newDelay);
        useDelay = delay > 0;
        fired = 0;
        accumulated = 0;
        sinceLast = 0;
    }
};

struct Scheduler::UpdateEntry {
    void* target = nullptr;
    int priority = 0;
    ccSchedulerFunc callback;
    bool removed = false;
    std::uint64_t bornPass = 0;
};

namespace {
// Every live scheduler, so a dying Ref can be dropped from all of them.
std::vector<Scheduler*>& liveSchedulers() {
    static std::vector<Scheduler*> list;
    return list;
}

bool repeatsForever(unsigned int repeat) {
    return repeat >= CC_REPEAT_FOREVER;
}
}  // namespace

Scheduler::Scheduler() {
    liveSchedulers().push_back(this);
    detail::addRefDeathHook(&Scheduler::onRefDeath);
}

Scheduler::~Scheduler() {
    auto& list = liveSchedulers();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Scheduler::onRefDeath(Ref* ref) {
    // Copy: dropping entries never creates or destroys a scheduler, but stay safe against it anyway.
    std::vector<Scheduler*> list = liveSchedulers();
    for (Scheduler* s : list) {
        if (s != ref && s->_targets.count(static_cast<const void*>(ref))) s->unscheduleAllForTarget(ref);
    }
}

// ---- bookkeeping per target ----

void Scheduler::noteTargetEntry(void* target, bool paused) {
    if (!target) return;
    TargetState& state = _targets[target];
    if (state.entries == 0) state.paused = paused;
    ++state.entries;
}

void Scheduler::dropTargetEntry(void* target) {
    if (!target) return;
    auto it = _targets.find(target);
    if (it == _targets.end()) return;
    if (it->second.entries <= 1)
        _targets.erase(it);
    else
        --it->second.entries;
}

bool Scheduler::targetPaused(const void* target) const {
    auto it = _targets.find(target);
    return it != _targets.end() && it->second.paused;
}

// ---- timers ----

std::shared_ptr<Scheduler::Timer> Scheduler::findTimer(const void* target, SEL_SCHEDULE selector,
                                                       const std::string& key) const {
    for (const auto& t : _timers) {
        if (t->target != target) continue;
        if (selector ? (t->kind == Timer::Kind::Selector && t->selector == selector)
                     : (t->kind == Timer::Kind::Keyed && t->key == key))
            return t;
    }
    return nullptr;
}

// Adds `probe`, or, when the same (target, selector or key) exists, updates that entry in place: time
// restarts and an entry removed earlier in this pass comes back at its old position.
void Scheduler::addTimer(const std::shared_ptr<Timer>& probe) {
    std::shared_ptr<Timer> existing = findTimer(probe->target, probe->selector, probe->key);
    if (existing) {
        if (existing->removed) {
            existing->removed = false;
            noteTargetEntry(existing->target, probe->ownPaused);
        }
        existing->callback = probe->callback;
        existing->restart(probe->interval, probe->repeat, probe->delay);
        existing->bornPass = _updating ? _pass : 0;
        return;
    }
    probe->bornPass = _updating ? _pass : 0;
    noteTargetEntry(probe->target, probe->ownPaused);
    _timers.push_back(probe);
}

void Scheduler::schedule(const ccSchedulerFunc& callback, void* target, float interval, unsigned int repeat,
                         float delay, bool paused, const std::string& key) {
    if (!callback || !target || key.empty()) return;
    auto t = std::make_shared<Timer>();
    t->kind = Timer::Kind::Keyed;
    t->target = target;
    t->key = key;
    t->callback = callback;
    t->ownPaused = paused;
    t->restart(interval, repeat, delay);
    addTimer(t);
}

void Scheduler::schedule(const ccSchedulerFunc& callback, void* target, float interval, bool paused,
                         const std::string& key) {
    schedule(callback, target, interval, CC_REPEAT_FOREVER, 0.0f, paused, key);
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat, float delay,
                         bool paused) {
    if (!selector || !target) return;
    auto t = std::make_shared<Timer>();
    t->kind = Timer::Kind::Selector;
    t->target = target;
    t->selector = selector;
    // The target is not retained: its death hook removes the timer before the pointer could dangle.
    t->callback = [target, selector](float dt) { (target->*selector)(dt); };
    t->ownPaused = paused;
    t->restart(interval, repeat, delay);
    addTimer(t);
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, bool paused) {
    schedule(selector, target, interval, CC_REPEAT_FOREVER, 0.0f, paused);
}

void Scheduler::removeTimer(const std::shared_ptr<Timer>& timer) {
    if (!timer || timer->removed) return;
    timer->removed = true;
    dropTargetEntry(timer->target);
    if (!_updating) sweep();
}

void Scheduler::unschedule(const std::string& key, void* target) {
    if (key.empty() || !target) return;
    removeTimer(findTimer(target, nullptr, key));
}

void Scheduler::unschedule(SEL_SCHEDULE selector, Ref* target) {
    if (!selector || !target) return;
    removeTimer(findTimer(target, selector, std::string()));
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    auto t = findTimer(target, nullptr, key);
    return t && !t->removed;
}

bool Scheduler::isScheduled(SEL_SCHEDULE selector, const Ref* target) const {
    auto t = findTimer(target, selector, std::string());
    return t && !t->removed;
}

// ---- updates ----

void Scheduler::addUpdate(void* target, int priority, bool paused, ccSchedulerFunc callback) {
    if (!target) return;
    for (auto it = _updates.begin(); it != _updates.end(); ++it) {
        auto& e = *it;
        if (e->target != target) continue;
        if (e->removed) {
            e->removed = false;
            noteTargetEntry(target, paused);
        }
        e->callback = std::move(callback);
        e->bornPass = _updating ? _pass : 0;
        if (e->priority != priority) {
            auto entry = e;
            entry->priority = priority;
            _updates.erase(it);
            auto pos = std::upper_bound(
                _updates.begin(), _updates.end(), priority,
                [](int p, const std::shared_ptr<UpdateEntry>& x) { return p < x->priority; });
            _updates.insert(pos, entry);
        }
        return;
    }
    auto entry = std::make_shared<UpdateEntry>();
    entry->target = target;
    entry->priority = priority;
    entry->callback = std::move(callback);
    entry->bornPass = _updating ? _pass : 0;
    noteTargetEntry(target, paused);
    auto pos = std::upper_bound(_updates.begin(), _updates.end(), priority,
                                [](int p, const std::shared_ptr<UpdateEntry>& x) { return p < x->priority; });
    _updates.insert(pos, entry);
}

void Scheduler::removeUpdate(const std::shared_ptr<UpdateEntry>& entry) {
    if (!entry || entry->removed) return;
    entry->removed = true;
    dropTargetEntry(entry->target);
    if (!_updating) sweep();
}

void Scheduler::unscheduleUpdate(void* target) {
    if (!target) return;
    for (auto& e : _updates)
        if (e->target == target && !e->removed) {
            removeUpdate(e);
            return;
        }
}

// ---- script entries ----

unsigned int Scheduler::scheduleScriptFunc(unsigned int handler, float interval, bool paused) {
    auto t = std::make_shared<Timer>();
    t->kind = Timer::Kind::Script;
    t->handler = handler;
    if (++_nextScriptId == 0) ++_nextScriptId;
    t->id = _nextScriptId;
    t->ownPaused = paused;
    t->restart(interval, CC_REPEAT_FOREVER, 0.0f);
    t->bornPass = _updating ? _pass : 0;
    _scriptEntries.push_back(t);
    return t->id;
}

// The engine owns a script entry's handler from scheduling on, so ending the entry releases it.
void Scheduler::endScriptEntry(Timer& entry) {
    if (entry.removed) return;
    entry.removed = true;
    ScriptEngineManager::releaseScriptHandler(static_cast<int>(entry.handler));
}

void Scheduler::unscheduleScriptEntry(unsigned int scheduleScriptEntryID) {
    for (auto& t : _scriptEntries)
        if (t->id == scheduleScriptEntryID && !t->removed) {
            endScriptEntry(*t);
            if (!_updating) sweep();
            return;
        }
}

// ---- bulk removal and pausing ----

void Scheduler::unscheduleAllForTarget(void* target) {
    if (!target) return;
    bool wasUpdating = _updating;
    _updating = true;  // sweep once at the end
    for (auto& t : _timers)
        if (t->target == target) removeTimer(t);
    for (auto& e : _updates)
        if (e->target == target) removeUpdate(e);
    _updating = wasUpdating;
    _targets.erase(target);
    if (!_updating) sweep();
}

void Scheduler::unscheduleAllWithMinPriority(int minPriority) {
    bool wasUpdating = _updating;
    _updating = true;
    for (auto& t : _timers)
        removeTimer(t);
    for (auto& t : _scriptEntries)
        endScriptEntry(*t);
    for (auto& e : _updates)
        if (e->priority >= minPriority) removeUpdate(e);
    _updating = wasUpdating;
    if (!_updating) sweep();
}

void Scheduler::pauseTarget(void* target) {
    auto it = _targets.find(target);
    if (it != _targets.end()) it->second.paused = true;
}

void Scheduler::resumeTarget(void* target) {
    auto it = _targets.find(target);
    if (it != _targets.end()) it->second.paused = false;
}

// ---- cross-thread queue ----

void Scheduler::performFunctionInCocosThread(std::function<void()> function) {
    if (!function) return;
    std::lock_guard<std::mutex> lock(_queueMutex);
    _queue.push_back(std::move(function));
}

void Scheduler::removeAllFunctionsToBePerformedInCocosThread() {
    std::lock_guard<std::mutex> lock(_queueMutex);
    _queue.clear();
}

std::size_t Scheduler::getQueuedFunctionCount() const {
    std::lock_guard<std::mutex> lock(_queueMutex);
    return _queue.size();
}

std::size_t Scheduler::getEntryCountForTarget(const void* target) const {
    auto it = _targets.find(target);
    return it == _targets.end() ? 0 : it->second.entries;
}

// ---- the frame ----

void Scheduler::sweep() {
    auto gone = [](const auto& p) { return p->removed; };
    _timers.erase(std::remove_if(_timers.begin(), _timers.end(), gone), _timers.end());
    _scriptEntries.erase(std::remove_if(_scriptEntries.begin(), _scriptEntries.end(), gone),
                         _scriptEntries.end());
    _updates.erase(std::remove_if(_updates.begin(), _updates.end(), gone), _updates.end());
}

// At most one firing per frame, with the time since the previous firing; the carried remainder stays below
// one interval so a long frame does not cause a burst of catch-up firings.
void Scheduler::fireTimer(const std::shared_ptr<Timer>& t, float dt) {
    if (t->removed || t->bornPass == _pass) return;
    if (t->kind == Timer::Kind::Script ? t->ownPaused : targetPaused(t->target)) return;

    t->sinceLast += dt;
    t->accumulated += dt;
    float threshold = t->useDelay ? t->delay : t->interval;
    if (t->accumulated < threshold) return;

    float elapsed = t->sinceLast;
    t->sinceLast = 0;
    t->accumulated -= threshold;
    t->useDelay = false;
    if (t->interval <= 0)
        t->accumulated = 0;
    else if (t->accumulated >= t->interval)
        t->accumulated = std::fmod(t->accumulated, t->interval);

    // A finished timer goes before its callback runs, so the callback may schedule the same key again.
    bool last = !repeatsForever(t->repeat) && t->fired >= t->repeat;
    ++t->fired;
    if (t->kind == Timer::Kind::Script) {
        if (last) t->removed = true;
        if (ScriptEngineProtocol* engine = ScriptEngineManager::getScriptEngineIfExists()) {
            SchedulerScriptData data(static_cast<int>(t->handler), elapsed);
            ScriptEvent event(kScheduleEvent, &data);
            engine->sendEvent(&event);
        }
        return;
    }
    ccSchedulerFunc callback = t->callback;
    if (last) removeTimer(t);
    callback(elapsed);
}

void Scheduler::update(float dt) {
    if (_updating) return;  // a callback driving the scheduler again would break the pass
    dt *= _timeScale;
    _updating = true;
    ++_pass;
    // A callback that throws must not leave the scheduler stuck in its pass.
    struct PassGuard {
        Scheduler* s;
        ~PassGuard() {
            if (s->_updating) {
                s->_updating = false;
                s->sweep();
            }
        }
    } guard{this};

    // Snapshots: entries inserted mid-pass are not in them; removed ones are skipped by their mark.
    std::vector<std::shared_ptr<UpdateEntry>> updates = _updates;
    for (auto& e : updates) {
        if (e->removed || e->bornPass == _pass || targetPaused(e->target)) continue;
        ccSchedulerFunc callback = e->callback;
        callback(dt);
    }

    std::vector<std::shared_ptr<Timer>> timers = _timers;
    for (auto& t : timers)
        fireTimer(t, dt);

    std::vector<std::shared_ptr<Timer>> scripts = _scriptEntries;
    for (auto& t : scripts)
        fireTimer(t, dt);

    _updating = false;
    sweep();

    // Work queued while this drain runs waits for the next frame.
    std::vector<std::function<void()>> work;
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        work.swap(_queue);
    }
    for (auto& fn : work)
        fn();
}

}  // namespace cocos2d
