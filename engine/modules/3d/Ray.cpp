// Rays and their intersection with boxes (slab method).
#include "3d/Ray.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cocos2d {

namespace {

// The ray origin + t * direction against the slabs of [lo, hi] on each axis.
bool slabs(const float origin[3], const float direction[3], const float lo[3], const float hi[3],
           float* distance) {
    // tNear starts at 0, so crossings behind the origin are ignored and an origin inside the box
    // yields a distance of 0.
    float tNear = 0.0f;
    float tFar = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to a slab hits only if the origin lies between the slab's two planes.
        if (direction[i] == 0.0f) {
            if (origin[i] < lo[i] || origin[i] > hi[i]) return false;
            continue;
        }
        // These are the entry and exit distances for this axis, swapped when the direction is
        // negative. For example, with origin (0,0,-5), direction (0,0,1) and the box [-1,1]³, t1
        // is 4 and t2 is 6, so the distance is 4.
        float t1 = (lo[i] - origin[i]) / direction[i];
        float t2 = (hi[i] - origin[i]) / direction[i];
        if (t1 > t2) std::swap(t1, t2);
        tNear = std::max(tNear, t1);
        tFar = std::min(tFar, t2);
        // The test is written negated so that a NaN comparison counts as a miss.
        if (!(tNear <= tFar)) return false;
    }
    if (distance) *distance = tNear;
    return true;
}

}  // namespace

Ray::Ray() : _direction(0.0f, 0.0f, 1.0f) {}

Ray::Ray(const Vec3& origin, const Vec3& direction) {
    set(origin, direction);
}

bool Ray::intersects(const AABB& aabb, float* distance) const {
    if (aabb.isEmpty() || _direction.isZero()) return false;
    const float o[3] = {_origin.x, _origin.y, _origin.z};
    const float d[3] = {_direction.x, _direction.y, _direction.z};
    const float lo[3] = {aabb._min.x, aabb._min.y, aabb._min.z};
    const float hi[3] = {aabb._max.x, aabb._max.y, aabb._max.z};
    return slabs(o, d, lo, hi, distance);
}

// Oriented boxes have no empty state, so a box with zero extents can still be hit at its centre.
bool Ray::intersects(const OBB& obb, float* distance) const {
    if (_direction.isZero()) return false;
    // In the box's own frame the box is axis-aligned; unit axes keep distances unchanged.
    Vec3 rel = _origin - obb._center;
    // Projecting onto the box's axes turns the test into an axis-aligned one centred at the
    // origin.
    const float o[3] = {rel.dot(obb._xAxis), rel.dot(obb._yAxis), rel.dot(obb._zAxis)};
    const float d[3] = {_direction.dot(obb._xAxis), _direction.dot(obb._yAxis), _direction.dot(obb._zAxis)};
    const float hi[3] = {obb._extents.x, obb._extents.y, obb._extents.z};
    const float lo[3] = {-hi[0], -hi[1], -hi[2]};
    return slabs(o, d, lo, hi, distance);
}

void Ray::set(const Vec3& origin, const Vec3& direction) {
    _origin = origin;
    _direction = direction.getNormalized();
}

void Ray::transform(const Mat4& matrix) {
    matrix.transformPoint(&_origin);
    // The direction is renormalised, because scaling in the matrix changes its length.
    matrix.transformVector(&_direction);
    _direction.normalize();
}

}  // namespace cocos2d
