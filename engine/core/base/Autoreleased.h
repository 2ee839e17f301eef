// The body the static factories share: a new object handed to the autorelease pool once its init succeeds.
#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace cocos2d {

// Factories allocate with plain new, which throws std::bad_alloc in this program: a null factory result
// then always means a failed init, never a failed allocation.
template <class T>
T* autoreleased(T* object) {
    object->autorelease();
    return object;
}

// The object, autoreleased, when init(object, args...) is true; deleted and null when it is false. The
// object is also deleted when init throws, so a factory leaks nothing either way.
template <class T, class Init, class... Args>
T* autoreleasedIfInit(T* object, Init&& init, Args&&... args) {
    std::unique_ptr<T> owned(object);
    if (!std::invoke(std::forward<Init>(init), object, std::forward<Args>(args)...)) return nullptr;
    return autoreleased(owned.release());
}

}  // namespace cocos2d
