// The control-point array.
#include "math/PointArray.h"

#include "base/Autoreleased.h"

#include <algorithm>

namespace cocos2d {

PointArray* PointArray::create(ssize_t capacity) {
    // initWithCapacity always returns true.
    return autoreleasedIfInit(new PointArray(), &PointArray::initWithCapacity, capacity);
}

bool PointArray::initWithCapacity(ssize_t capacity) {
    // The reservation is capped at kMaxReserve, so a huge capacity does not allocate up front. A
    // zero or negative capacity reserves nothing.
    if (capacity > 0) _points.reserve(static_cast<size_t>(std::min(capacity, kMaxReserve)));
    return true;
}

void PointArray::insertControlPoint(const Vec2& point, ssize_t index) {
    // The index is clamped into 0..count. For example, -3 inserts at the front, and 99 with 4
    // points appends.
    if (index < 0) index = 0;
    if (index > count()) index = count();
    _points.insert(_points.begin() + index, point);
}

void PointArray::replaceControlPoint(const Vec2& point, ssize_t index) {
    if (index >= 0 && index < count()) _points[static_cast<size_t>(index)] = point;
}

void PointArray::removeControlPointAtIndex(ssize_t index) {
    if (index >= 0 && index < count()) _points.erase(_points.begin() + index);
}

Vec2 PointArray::getControlPointAtIndex(ssize_t index) const {
    if (_points.empty()) return Vec2::ZERO;
    // The index is clamped into the array. With 3 points, -1 reads point 0 and 10 reads point 2.
    index = std::max<ssize_t>(0, std::min(index, count() - 1));
    return _points[static_cast<size_t>(index)];
}

PointArray* PointArray::reverse() const {
    // Reserving count places means assign fills the array without growing it.
    PointArray* reversed = create(count());
    reversed->_points.assign(_points.rbegin(), _points.rend());
    return reversed;
}

void PointArray::reverseInline() {
    std::reverse(_points.begin(), _points.end());
}

PointArray* PointArray::clone() const {
    auto* copy = autoreleased(new PointArray());
    copy->_points = _points;
    return copy;
}

}  // namespace cocos2d
