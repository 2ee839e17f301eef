// Reference counting, object ids and the destructor hook into the script engine.
#include "base/Ref.h"

#include "base/AutoreleasePool.h"
#include "base/ScriptSupport.h"

#include <atomic>
#include <mutex>

namespace cocos2d {

namespace {
std::atomic<unsigned int> g_nextObjectId{0};
std::atomic<unsigned long> g_liveRefs{0};

// A few engine services register once each, possibly from a worker thread that first reaches them, while
// objects die on other threads: a fixed table of atomics needs no lock on the destruction path.
constexpr int kMaxDeathHooks = 8;
std::atomic<detail::RefDeathHook> g_deathHooks[kMaxDeathHooks];
std::mutex g_deathHooksMutex;
}  // namespace

void detail::addRefDeathHook(RefDeathHook hook) {
    std::lock_guard<std::mutex> lock(g_deathHooksMutex);
    for (auto& slot : g_deathHooks) {
        RefDeathHook current = slot.load();
        if (current == hook) return;
        if (!current) {
            slot.store(hook);
            return;
        }
    }
}

unsigned long detail::liveRefCount() {
    return g_liveRefs.load();
}

Ref::Ref() : _ID(++g_nextObjectId), _luaID(0), _referenceCount(1) {
    ++g_liveRefs;
}

Ref::~Ref() {
    // Lua may still hold a box for this object: let the engine clear its table entries and handlers, so the
    // box turns stale instead of dangling. Only an existing engine is asked; a dying object never creates
    // one.
    if (_luaID != 0) {
        if (ScriptEngineProtocol* engine = ScriptEngineManager::getScriptEngineIfExists())
            engine->removeObjectReference(this);
    }
    for (auto& slot : g_deathHooks)
        if (detail::RefDeathHook hook = slot.load()) hook(this);
    --g_liveRefs;
}

void Ref::retain() {
    ++_referenceCount;
}

void Ref::release() {
    if (_referenceCount == 0) return;  // over-release: ignore rather than double-delete
    if (--_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    PoolManager::getInstance()->getCurrentPool()->addObject(this);
    return this;
}

}  // namespace cocos2d
