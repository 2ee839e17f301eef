// The Lua constructors of the actions built from a list of points: Bezier curves and splines. The engine's
// constructor comes in as a factory, so each class's binding is one line.
#pragma once

#include "base/Types.h"

#include <lua.hpp>

namespace cocos2d {
class FiniteTimeAction;
class PointArray;
}  // namespace cocos2d

namespace manual {

using BezierFactory = cocos2d::FiniteTimeAction* (*)(float duration, const cocos2d::ccBezierConfig& config);
// The tension is 0 for the splines that take none.
using SplineFactory = cocos2d::FiniteTimeAction* (*)(float duration, cocos2d::PointArray* points,
                                                     float tension);

// `Class:create(duration, points)`: the first three points are control point 1, control point 2 and the end
// position; fewer than three give no result. `name` is the Lua name ("cc.BezierBy:create"), `type` the class
// the action is pushed as.
int createBezierAction(lua_State* L, const char* name, const char* type, BezierFactory factory);

// `Class:create(duration, points[, tension])`: a spline through every point; no points raise the count
// message. `withTension` makes the tension the third argument.
int createSplineAction(lua_State* L, const char* name, const char* type, bool withTension,
                       SplineFactory factory);

}  // namespace manual
