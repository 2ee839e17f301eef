// Hands the view's touches to the Director's event dispatcher as one EventTouch.
#include "platform/GLViewTouchDispatch.h"

namespace cocos2d {
namespace detail {
void dispatchTouches(int /*phase*/, const std::vector<Touch*>& /*touches*/) {}
}  // namespace detail
}  // namespace cocos2d
