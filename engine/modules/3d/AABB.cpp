// Axis-aligned bounding boxes.
#include "3d/AABB.h"

#include <algorithm>
#include <cfloat>

namespace cocos2d {

AABB::AABB() {
    reset();
}

AABB::AABB(const Vec3& min, const Vec3& max) {
    set(min, max);
}

Vec3 AABB::getCenter() const {
    // Any empty box reports the origin, including one made empty through set() with a minimum
    // above its maximum.
    if (isEmpty()) return Vec3::ZERO;
    return Vec3((_min.x + _max.x) * 0.5f, (_min.y + _max.y) * 0.5f, (_min.z + _max.z) * 0.5f);
}

// dst must have room for eight points.
void AABB::getCorners(Vec3* dst) const {
    if (!dst) return;
    dst[0].set(_min.x, _max.y, _max.z);
    dst[1].set(_min.x, _min.y, _max.z);
    dst[2].set(_max.x, _min.y, _max.z);
    dst[3].set(_max.x, _max.y, _max.z);
    dst[4].set(_max.x, _max.y, _min.z);
    dst[5].set(_max.x, _min.y, _min.z);
    dst[6].set(_min.x, _min.y, _min.z);
    dst[7].set(_min.x, _max.y, _min.z);
}

bool AABB::intersects(const AABB& aabb) const {
    // The comparisons are inclusive, so boxes that only touch faces count as intersecting.
    if (isEmpty() || aabb.isEmpty()) return false;
    return _min.x <= aabb._max.x && _max.x >= aabb._min.x && _min.y <= aabb._max.y && _max.y >= aabb._min.y &&
           _min.z <= aabb._max.z && _max.z >= aabb._min.z;
}

// No empty check is needed, because an empty box has some minimum above its maximum, which no
// point can satisfy.
bool AABB::containPoint(const Vec3& point) const {
    return point.x >= _min.x && point.x <= _max.x && point.y >= _min.y && point.y <= _max.y &&
           point.z >= _min.z && point.z <= _max.z;
}

void AABB::merge(const AABB& box) {
    if (box.isEmpty()) return;
    // Merging into a reset box works because FLT_MAX and -FLT_MAX lose every comparison. For
    // example, merging [1,2] on x into a reset box gives exactly [1,2].
    _min.set(std::min(_min.x, box._min.x), std::min(_min.y, box._min.y), std::min(_min.z, box._min.z));
    _max.set(std::max(_max.x, box._max.x), std::max(_max.y, box._max.y), std::max(_max.z, box._max.z));
}

void AABB::set(const Vec3& min, const Vec3& max) {
    _min = min;
    _max = max;
}

void AABB::reset() {
    _min.set(FLT_MAX, FLT_MAX, FLT_MAX);
    _max.set(-FLT_MAX, -FLT_MAX, -FLT_MAX);
}

bool AABB::isEmpty() const {
    return _min.x > _max.x || _min.y > _max.y || _min.z > _max.z;
}

void AABB::updateMinMax(const Vec3* point, ssize_t num) {
    if (!point) return;
    // When num is 0 or less, the loop never runs and the box is unchanged.
    for (ssize_t i = 0; i < num; ++i) {
        const Vec3& p = point[i];
        _min.set(std::min(_min.x, p.x), std::min(_min.y, p.y), std::min(_min.z, p.z));
        _max.set(std::max(_max.x, p.x), std::max(_max.y, p.y), std::max(_max.z, p.z));
    }
}

// The result can be looser than the content it bounds. For example, a unit cube rotated 45° about
// z grows to about 1.41 wide on both x and y.
void AABB::transform(const Mat4& mat) {
    if (isEmpty()) return;
    Vec3 corners[8];
    getCorners(corners);
    for (Vec3& c : corners)
        mat.transformPoint(&c);
    reset();
    updateMinMax(corners, 8);
}

}  // namespace cocos2d
