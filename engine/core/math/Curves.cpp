// Bezier and cardinal-spline points.
#include "math/Curves.h"

#include <algorithm>

namespace cocos2d {

Vec2 bezierPointAt(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d, float t) {
    const float u = 1.0f - t;
    // These Bernstein weights sum to 1, so t 0 gives a and t 1 gives d.
    const float wa = u * u * u, wb = 3.0f * t * u * u, wc = 3.0f * t * t * u, wd = t * t * t;
    return Vec2(wa * a.x + wb * b.x + wc * c.x + wd * d.x, wa * a.y + wb * b.y + wc * c.y + wd * d.y);
}

Vec2 cardinalSplineAt(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, float tension,
                      float t) {
    // Hermite curve from p1 to p2 whose tangents are (1 - tension) / 2 times the chord of the neighbours.
    const float t2 = t * t, t3 = t2 * t;
    const float s = (1.0f - tension) / 2.0f;
    // At t 0 the weights are 0, 1, 0, 0 and at t 1 they are 0, 0, 1, 0, so the segment runs
    // exactly from p1 to p2.
    const float b1 = s * (-t3 + 2.0f * t2 - t);
    const float b2 = s * (-t3 + t2) + (2.0f * t3 - 3.0f * t2 + 1.0f);
    const float b3 = s * (t3 - 2.0f * t2 + t) + (-2.0f * t3 + 3.0f * t2);
    const float b4 = s * (t3 - t2);
    return Vec2(p0.x * b1 + p1.x * b2 + p2.x * b3 + p3.x * b4, p0.y * b1 + p1.y * b2 + p2.y * b3 + p3.y * b4);
}

void splineSegmentAt(float time, ssize_t count, float segmentTime, ssize_t* index, float* within) {
    // From time 1 on, the result is the last point at the end of its segment.
    if (time >= 1.0f) {
        *index = count - 1;
        *within = 1.0f;
        return;
    }
    // With count 5, segment time 0.25 and time 0.6, this gives index 2 and a within of (0.6 - 0.5)
    // / 0.25 = 0.4. The min keeps float rounding from stepping past the last point.
    time = std::max(0.0f, time);
    *index = std::min<ssize_t>(static_cast<ssize_t>(time / segmentTime), count - 1);
    *within = (time - segmentTime * static_cast<float>(*index)) / segmentTime;
}

}  // namespace cocos2d
