// Keeps an engine object alive across a call out of the engine (a delegate or a script may release it).
#pragma once

#include "base/Ref.h"

namespace cocos2d {
namespace extension {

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

// Delegates and data sources are interfaces; those that are also engine objects are held by whoever uses
// them, so replacing a node's user object can never free one that is still in use.
template <class Interface>
void holdInterface(Interface*& slot, Interface* value) {
    if (slot == value) return;
    if (auto* ref = dynamic_cast<Ref*>(value)) ref->retain();
    Interface* old = slot;
    slot = value;
    if (auto* ref = dynamic_cast<Ref*>(old)) ref->release();
}

// The engine object behind an interface, or null when it is none (for a RefGuard around a call to it).
template <class Interface>
Ref* refOf(Interface* value) {
    return dynamic_cast<Ref*>(value);
}

}  // namespace extension
}  // namespace cocos2d
