// Autorelease pool drained at the end of each frame.
#include "base/AutoreleasePool.h"

#include "base/Ref.h"

#include <algorithm>

namespace cocos2d {

void AutoreleasePool::addObject(Ref* object) {
    if (object) _objects.push_back(object);
}

void AutoreleasePool::clear() {
    std::vector<Ref*> draining;
    // The list is swapped out first, so objects autoreleased while these releases run go into the
    // emptied list and wait for the next drain.
    draining.swap(_objects);
    for (Ref* obj : draining) obj->release();
}

bool AutoreleasePool::contains(Ref* object) const {
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

PoolManager* PoolManager::getInstance() {
    // A function-local static: made on first use and never deleted before exit.
    static PoolManager instance;
    return &instance;
}

}  // namespace cocos2d
