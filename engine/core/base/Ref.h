// The reference-counted base of every engine object, with the ids the script layer ties it to Lua by.
#pragma once

#include <cstdint>

namespace cocos2d {

class Ref;

// Objects that can copy themselves (actions, listeners).
class Clonable {
public:
    virtual Clonable* clone() const = 0;
    virtual ~Clonable() = default;
};

class Ref {
public:
    void retain();
    // Drops one reference; at zero the object is deleted through its virtual destructor.
    void release();
    // Hands one reference to the current autorelease pool, which drops it at the end of the frame.
    Ref* autorelease();
    unsigned int getReferenceCount() const { return _referenceCount; }

    // Process-wide object id, from 1 upwards; the script layer keys its object table by it.
    unsigned int _ID;
    // Set by the script layer when the object is first pushed to Lua; 0 while Lua has never seen it.
    int _luaID;
    // Where the script layer keeps the object's Lua-side box; opaque here.
    void* _scriptObject = nullptr;

    virtual ~Ref();

protected:
    Ref();
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    unsigned int _referenceCount;
};

// Points slot at value, holding one reference to what it points at; either may be null, and setting the
// object the slot already holds keeps it alive.
template <class T>
void setRetained(T*& slot, T* value) {
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}

// Keeps an object alive for a scope: a call out of the engine (a handler, a delegate, a script) may drop the
// object's last reference while the engine still works on it.
class RefGuard {
public:
    explicit RefGuard(Ref* ref) : _ref(ref) {
        if (_ref) _ref->retain();
    }
    ~RefGuard() {
        if (_ref) _ref->release();
    }
    RefGuard(const RefGuard&) = delete;
    RefGuard& operator=(const RefGuard&) = delete;

private:
    Ref* _ref;
};

// Member-function callback types the engine uses with Ref targets.
class Event;
typedef void (Ref::*SEL_CallFuncO)(Ref*);
typedef void (Ref::*SEL_SCHEDULE)(float);

#define CC_CALLFUNCO_SELECTOR(_SELECTOR) static_cast<cocos2d::SEL_CallFuncO>(&_SELECTOR)
#define CC_SCHEDULE_SELECTOR(_SELECTOR) static_cast<cocos2d::SEL_SCHEDULE>(&_SELECTOR)
#define callfuncO_selector(_SELECTOR) CC_CALLFUNCO_SELECTOR(_SELECTOR)
#define schedule_selector(_SELECTOR) CC_SCHEDULE_SELECTOR(_SELECTOR)

// Hook the scheduler and notification centre install so a dying object drops its leftover timers and
// observers.
namespace detail {
// At most eight hooks (one per engine service); any thread may register.
using RefDeathHook = void (*)(Ref*);
void addRefDeathHook(RefDeathHook hook);
// Objects alive right now (any thread); leak checks in tests read it.
unsigned long liveRefCount();
}  // namespace detail

}  // namespace cocos2d
