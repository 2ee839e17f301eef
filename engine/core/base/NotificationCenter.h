// The engine's synchronous notification centre: native observers by selector, script observers by handler.
#pragma once

#include "base/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace cocos2d {

// One registration. Native observers carry a selector, script observers a handler (and no selector).
class NotificationObserver {
public:
    NotificationObserver(Ref* target, SEL_CallFuncO selector, const std::string& name, Ref* sender)
        : _target(target), _selector(selector), _name(name), _sender(sender) {}

    Ref* getTarget() const { return _target; }
    const std::string& getName() const { return _name; }

private:
    friend class __NotificationCenter;
    Ref* _target;
    SEL_CallFuncO _selector;
    std::string _name;
    Ref* _sender;
    int _handler = 0;
    // Set on removal so a post already under way skips it.
    bool _removed = false;
};

// Main thread only; worker threads hand notifications over through a queue drained on the main thread.
// Neither targets nor senders are retained: an observer whose target or sender dies is dropped.
class __NotificationCenter : public Ref {
public:
    static __NotificationCenter* getInstance();
    // The centre when one was made; null otherwise (asking never makes one).
    static __NotificationCenter* getInstanceIfExists();
    ~__NotificationCenter() override;

    // A non-null sender limits the observer to posts from that sender. The same (target, name, sender) is
    // registered once.
    void addObserver(Ref* target, SEL_CallFuncO selector, const std::string& name, Ref* sender);
    void removeObserver(Ref* target, const std::string& name);
    // Returns how many registrations were removed.
    int removeAllObservers(Ref* target);

    // A post to a script observer calls the script engine's executeNotificationEvent(this, name). The centre
    // owns the handler: the script engine's removeScriptHandler gets it back when the observer is removed or
    // its target dies, or at once when the same target already observes the name.
    void registerScriptObserver(Ref* target, int handler, const std::string& name);
    void unregisterScriptObserver(Ref* target, const std::string& name);
    // Drops every script observer, releasing its handler. The script engine manager calls it before an engine
    // ends: the handlers live in that engine's state, and would otherwise answer, or block, the observers of
    // the scripts that come after it.
    void removeAllScriptObservers();
    // The handler of the first script observer of the name; 0 if none.
    int getObserverHandlerByName(const std::string& name);

    // Calls the matching observers synchronously in registration order. Observers may post, add and remove
    // during a post: the ones present when it began are called, except those removed before their turn.
    void postNotification(const std::string& name);
    void postNotification(const std::string& name, Ref* sender);

private:
    __NotificationCenter();
    static void onRefDeath(Ref* dying);
    bool observerExisted(Ref* target, const std::string& name, Ref* sender) const;
    void eraseIf(bool (*match)(const NotificationObserver&, const void*), const void* arg);

    std::vector<std::shared_ptr<NotificationObserver>> _observers;
};

}  // namespace cocos2d
