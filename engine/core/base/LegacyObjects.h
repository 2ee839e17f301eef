// Building the legacy container objects (__Array, __Dictionary, __String and the boxes) from Values.
#pragma once

#include "base/Value.h"

#include <string>

namespace cocos2d {

class Ref;

namespace detail {

// An autoreleased object for the value: VECTOR -> __Array, MAP and INT_KEY_MAP -> __Dictionary, STRING ->
// __String, INTEGER and BYTE -> __Integer, FLOAT -> __Float, DOUBLE -> __Double, BOOLEAN -> __Bool; null for
// NONE.
Ref* legacyObjectFromValue(const Value& value);
// The property list file as such an object; null when it cannot be read or parsed.
Ref* legacyObjectFromPlistFile(const std::string& path);

}  // namespace detail
}  // namespace cocos2d
