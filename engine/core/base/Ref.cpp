// Reference counting, object ids and the destructor hook into the script engine.
#include "base/Ref.h"

#include "base/AutoreleasePool.h"
#include "base/ScriptSupport.h"

#include <atomic>
#include <vector>

namespace cocos2d {

namespace {
std::atomic<unsigned int> g_nextObjectId{0};
std::atomic<unsigned long> g_liveRefs{0};

std::vector<detail::RefDeathHook>& deathHooks() {
    static std::vector<detail::RefDeathHook> hooks;
    return hooks;
}
}  // namespace

void detail::addRefDeathHook(RefDeathHook hook) {
    for (auto h : deathHooks())
        if (h == hook) return;
    deathHooks().push_back(hook);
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
        if (ScriptEngineManager* mgr = ScriptEngineManager::getInstanceIfExists()) {
            if (ScriptEngineProtocol* engine = mgr->getScriptEngine()) engine->removeObjectReference(this);
        }
    }
    for (auto hook : deathHooks())
        hook(this);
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
