// Camera actions.
#include "2d/ActionCamera.h"

#include "base/Autoreleased.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace cocos2d {

namespace {
// Converts the degree angles given to create into the radians that std::sin and std::cos take; 90
// degrees becomes about 1.5708.
constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;
}

// Only the duration is copied, so the copy's eye starts again at the default position.
ActionCamera* ActionCamera::clone() const {
    return autoreleasedIfInit(new ActionCamera(), &ActionCamera::initWithDuration, _duration);
}

ActionCamera* ActionCamera::reverse() const {
    return clone();
}

OrbitCamera* OrbitCamera::create(float t, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                                 float angleX, float deltaAngleX) {
    return autoreleasedIfInit(new OrbitCamera(), &OrbitCamera::initWithDuration, t, radius, deltaRadius,
                              angleZ, deltaAngleZ, angleX, deltaAngleX);
}

bool OrbitCamera::initWithDuration(float t, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                                   float angleX, float deltaAngleX) {
    ActionInterval::initWithDuration(t);
    _radius = radius;
    _deltaRadius = deltaRadius;
    _angleZ = angleZ;
    _deltaAngleZ = deltaAngleZ;
    _angleX = angleX;
    _deltaAngleX = deltaAngleX;
    return true;
}

// A zero length or zero x-y projection is replaced by FLT_EPSILON so the divisions below stay
// finite. The clamps keep rounding error from pushing acos or asin outside [-1, 1]. For example,
// the eye (-1, 0, 0) gives r = 1, zenith = acos(0) = π/2, and a = 0, which the x < 0 branch turns
// into an azimuth of π.
void OrbitCamera::sphericalRadius(float* newRadius, float* zenith, float* azimuth) const {
    const Vec3& d = _eye;
    float r = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    float s = std::sqrt(d.x * d.x + d.y * d.y);
    if (s == 0.0f) s = FLT_EPSILON;
    if (r == 0.0f) r = FLT_EPSILON;
    if (newRadius) *newRadius = r;
    if (zenith) *zenith = std::acos(std::max(-1.0f, std::min(1.0f, d.z / r)));
    if (azimuth) {
        const float a = std::asin(std::max(-1.0f, std::min(1.0f, d.y / s)));
        *azimuth = d.x < 0 ? 3.14159265358979f - a : a;
    }
}

// The radius and both angles move linearly with time. With radius 10, deltaRadius 10 and time 0.5,
// r is 15.
void OrbitCamera::update(float time) {
    const float r = _radius + _deltaRadius * time;
    const float za = (_angleZ + _deltaAngleZ * time) * kRadiansPerDegree;
    const float xa = (_angleX + _deltaAngleX * time) * kRadiansPerDegree;
    // The zenith is measured from the z axis, so with za = 0 the eye is (0, 0, r) whatever xa is.
    _eye = Vec3(r * std::sin(za) * std::cos(xa), r * std::sin(za) * std::sin(xa), r * std::cos(za));
}

OrbitCamera* OrbitCamera::clone() const {
    return create(_duration, _radius, _deltaRadius, _angleZ, _deltaAngleZ, _angleX, _deltaAngleX);
}

// Start values are this action's end values and the deltas are negated. Radius 10 with delta 5
// becomes radius 15 with delta -5, which ends at 10.
OrbitCamera* OrbitCamera::reverse() const {
    return create(_duration, _radius + _deltaRadius, -_deltaRadius, _angleZ + _deltaAngleZ, -_deltaAngleZ,
                  _angleX + _deltaAngleX, -_deltaAngleX);
}

}  // namespace cocos2d
