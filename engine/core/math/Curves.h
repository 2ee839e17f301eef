// Points on curves: cubic Bezier curves, cardinal (Catmull-Rom) spline segments, and the segment a time is
// on.
#pragma once

#include "math/Vec2.h"

#include <sys/types.h>

namespace cocos2d {

// The point of a cubic Bezier curve from a to d with control points b and c at t in [0, 1].
Vec2 bezierPointAt(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d, float t);

// The point at t in [0, 1] of the cardinal spline segment from p1 to p2 (p0 and p3 are its neighbours). A
// tension of 0.5 gives the Catmull-Rom spline; 1 gives straight lines.
Vec2 cardinalSplineAt(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, float tension, float t);

// Where a time in [0, 1] (clamped) falls on a spline through `count` points whose segments each take
// `segmentTime`: the index of the point its segment starts at (the last point from time 1 on) and the time
// within that segment.
void splineSegmentAt(float time, ssize_t count, float segmentTime, ssize_t* index, float* within);

}  // namespace cocos2d
