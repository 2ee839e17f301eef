// Points of the visible rectangle that screens are laid out against; every call reads the rectangle anew.
#pragma once

#include "math/Geometry.h"
#include "math/Vec2.h"

namespace screenanchors {

// The GL view's visible rectangle (the director's visible area without a view).
cocos2d::Rect rect();
cocos2d::Vec2 centre();
cocos2d::Vec2 left();
cocos2d::Vec2 right();
cocos2d::Vec2 top();
cocos2d::Vec2 bottom();
cocos2d::Vec2 bottomLeft();
cocos2d::Vec2 topLeft();
cocos2d::Vec2 bottomRight();
cocos2d::Vec2 topRight();

}  // namespace screenanchors
