// The elements of a CCArray argument that the old array-taking creators read.
#pragma once

#include "base/CCArray.h"
#include "base/Vector.h"

#include <tolua++.h>

namespace manual {

// The CCArray at `lo` (the caller has checked the type), or null.
inline cocos2d::__Array* arrayAt(lua_State* L, int lo) {
    return static_cast<cocos2d::__Array*>(static_cast<cocos2d::Ref*>(tolua_tousertype(L, lo, nullptr)));
}

// Copies the elements of type T; others are skipped. False for a missing or empty array.
template <class T>
bool arrayToVector(cocos2d::__Array* array, cocos2d::Vector<T*>* out) {
    if (!array || array->count() == 0) return false;
    for (cocos2d::Ref* object : *array)
        if (T* element = dynamic_cast<T*>(object)) out->pushBack(element);
    return true;
}

}  // namespace manual
