// The engine's synchronous notification centre.
#include "base/NotificationCenter.h"

#include "base/ScriptSupport.h"

#include <algorithm>

namespace cocos2d {

namespace {
// The shared centre, created lazily by getInstance and cleared by the destructor when that centre
// is the one destroyed.
__NotificationCenter* s_sharedCenter = nullptr;

// Bundles both match keys behind the single const void* argument that eraseIf hands to its
// plain-function matcher.
struct TargetAndName {
    Ref* target;
    const std::string* name;
};
}  // namespace

__NotificationCenter* __NotificationCenter::getInstance() {
    if (!s_sharedCenter) {
        s_sharedCenter = new __NotificationCenter();
        // Registered when a centre is created, so objects dying from then on are purged from the
        // shared centre's list.
        detail::addRefDeathHook(&__NotificationCenter::onRefDeath);
    }
    return s_sharedCenter;
}

// Unlike getInstance, this never creates a centre; it returns null when none exists.
__NotificationCenter* __NotificationCenter::getInstanceIfExists() {
    return s_sharedCenter;
}

__NotificationCenter::__NotificationCenter() = default;

__NotificationCenter::~__NotificationCenter() {
    // Flags every observer as removed, so any holder of the shared observer sees it as gone.
    for (auto& observer : _observers)
        observer->_removed = true;
    if (s_sharedCenter == this) s_sharedCenter = nullptr;
}

void __NotificationCenter::onRefDeath(Ref* dying) {
    __NotificationCenter* center = s_sharedCenter;
    // Nothing is purged when there is no centre or when the dying object is the centre itself.
    if (!center || dying == center) return;
    // A sender filter holding a dead address could match a new object at the same address later.
    center->eraseIf(
        [](const NotificationObserver& o, const void* arg) {
            auto* ref = static_cast<const Ref*>(arg);
            // Drops observers whose target, or whose sender filter, is the dying object.
            return o._target == ref || o._sender == ref;
        },
        dying);
}

void __NotificationCenter::eraseIf(bool (*match)(const NotificationObserver&, const void*), const void* arg) {
    std::vector<int> handlers;
    auto it = std::remove_if(_observers.begin(), _observers.end(),
                             [&](const std::shared_ptr<NotificationObserver>& o) {
                                 // Matched observers are flagged before they leave the list, so a
                                 // post that still holds them in its snapshot skips them.
                                 if (!match(*o, arg)) return false;
                                 o->_removed = true;
                                 if (o->_handler != 0) handlers.push_back(o->_handler);
                                 return true;
                             });
    // remove_if keeps the surviving observers in order; removed ones live on only in the snapshots
    // of posts in progress.
    _observers.erase(it, _observers.end());
    // Released once the list is whole again: the centre owns the script handlers it keeps, so a script's
    // function is not held for nothing.
    for (int handler : handlers)
        ScriptEngineManager::releaseScriptHandler(handler);
}

bool __NotificationCenter::observerExisted(Ref* target, const std::string& name, Ref* sender) const {
    for (const auto& o : _observers)
        if (o->_target == target && o->_name == name && o->_sender == sender) return true;
    return false;
}

void __NotificationCenter::addObserver(Ref* target, SEL_CallFuncO selector, const std::string& name,
                                       Ref* sender) {
    // A null target or selector, or a duplicate (target, name, sender), is ignored without notice.
    if (!target || !selector || observerExisted(target, name, sender)) return;
    _observers.push_back(std::make_shared<NotificationObserver>(target, selector, name, sender));
}

void __NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    TargetAndName key{target, &name};
    eraseIf(
        [](const NotificationObserver& o, const void* arg) {
            auto* k = static_cast<const TargetAndName*>(arg);
            // Only selector observers match; a script observer with the same target and name stays
            // until unregisterScriptObserver removes it.
            return o._target == k->target && o._name == *k->name && o._handler == 0;
        },
        &key);
}

int __NotificationCenter::removeAllObservers(Ref* target) {
    size_t before = _observers.size();
    eraseIf([](const NotificationObserver& o, const void* arg) { return o._target == arg; }, target);
    // Returns how many observers were removed, selector and script alike; for example, 5 before
    // and 2 after returns 3.
    return static_cast<int>(before - _observers.size());
}

void __NotificationCenter::registerScriptObserver(Ref* target, int handler, const std::string& name) {
    // Handler 0 means none, the same value the other methods use to tell selector observers apart.
    if (handler == 0) return;
    // On a duplicate the new handler is released here, because the centre takes charge of every
    // handler passed in.
    if (observerExisted(target, name, nullptr)) {
        ScriptEngineManager::releaseScriptHandler(handler);
        return;
    }
    // Script observers have no selector and never filter by sender.
    auto observer = std::make_shared<NotificationObserver>(target, nullptr, name, nullptr);
    observer->_handler = handler;
    _observers.push_back(std::move(observer));
}

void __NotificationCenter::unregisterScriptObserver(Ref* target, const std::string& name) {
    TargetAndName key{target, &name};
    eraseIf(
        [](const NotificationObserver& o, const void* arg) {
            auto* k = static_cast<const TargetAndName*>(arg);
            return o._target == k->target && o._name == *k->name && o._handler != 0;
        },
        &key);
}

void __NotificationCenter::removeAllScriptObservers() {
    // Removes script observers of every target; eraseIf releases their handlers.
    eraseIf([](const NotificationObserver& o, const void*) { return o._handler != 0; }, nullptr);
}

int __NotificationCenter::getObserverHandlerByName(const std::string& name) {
    for (const auto& o : _observers)
        if (o->_handler != 0 && o->_name == name) return o->_handler;
    return 0;
}

void __NotificationCenter::postNotification(const std::string& name) {
    // A null sender reaches only observers without a sender filter.
    postNotification(name, nullptr);
}

void __NotificationCenter::postNotification(const std::string& name, Ref* sender) {
    // The snapshot keeps every observer alive for the whole post; removal only flags it.
    std::vector<std::shared_ptr<NotificationObserver>> snapshot = _observers;
    // An observer may destroy the centre; hold it until the post ends.
    retain();
    // Iterates the copy, so observers added during the post are not called until a later post.
    for (const auto& o : snapshot) {
        // Observers removed earlier in this same post are skipped through their flag.
        if (o->_removed || o->_name != name) continue;
        // An observer with a sender filter hears only posts from that sender; one without a filter
        // hears every sender.
        if (o->_sender && o->_sender != sender) continue;
        if (o->_handler != 0) {
            // Script observers are dispatched only when a script engine exists; otherwise they are
            // skipped.
            if (ScriptEngineProtocol* engine = ScriptEngineManager::getScriptEngineIfExists())
                engine->executeNotificationEvent(this, name.c_str());
        } else if (o->_target && o->_selector) {
            (o->_target->*(o->_selector))(sender);
        }
    }
    // Balances the retain above, and nothing touches the centre after it.
    release();
}

}  // namespace cocos2d
