// PointArray: an engine object holding the control points of splines and point-list drawings.
#pragma once

#include "base/Ref.h"
#include "math/Vec2.h"

#include <sys/types.h>
#include <utility>
#include <vector>

namespace cocos2d {

class PointArray : public Ref, public Clonable {
public:
    // Largest number of places reserved up front; more points may still be added.
    static constexpr ssize_t kMaxReserve = 1 << 20;

    // Autoreleased; the capacity is only a reservation.
    static PointArray* create(ssize_t capacity);

    PointArray() = default;
    bool initWithCapacity(ssize_t capacity);

    void addControlPoint(const Vec2& point) { _points.push_back(point); }
    // Inserts before the index; an index past the end appends.
    void insertControlPoint(const Vec2& point, ssize_t index);
    // Indexes outside the array are ignored.
    void replaceControlPoint(const Vec2& point, ssize_t index);
    void removeControlPointAtIndex(ssize_t index);
    // The index is clamped into the array; an empty array gives the zero point.
    Vec2 getControlPointAtIndex(ssize_t index) const;
    ssize_t count() const { return static_cast<ssize_t>(_points.size()); }

    // A new autoreleased array with the points in reverse order.
    PointArray* reverse() const;
    void reverseInline();
    PointArray* clone() const override;

    const std::vector<Vec2>& getControlPoints() const { return _points; }
    void setControlPoints(std::vector<Vec2> points) { _points = std::move(points); }

private:
    std::vector<Vec2> _points;
};

}  // namespace cocos2d
