// Hands the view's touches to the Director's event dispatcher as one EventTouch.
#pragma once

#include <vector>

namespace cocos2d {
class Touch;
namespace detail {
// phase: 0 began, 1 moved, 2 ended, 3 cancelled.
void dispatchTouches(int phase, const std::vector<Touch*>& touches);
}  // namespace detail
}  // namespace cocos2d
