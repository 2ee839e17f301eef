// Delegates and data sources held by the extension views, and the engine object behind one.
#pragma once

#include "base/Ref.h"

namespace cocos2d {
namespace extension {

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
