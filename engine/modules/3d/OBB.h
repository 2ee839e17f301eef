// Oriented bounding box: a centre, three unit axes and the half-extents along them.
#pragma once

#include "3d/AABB.h"
#include "math/Mat4.h"
#include "math/Vec3.h"

namespace cocos2d {

class OBB {
public:
    // A box of no size at the origin, along the world axes.
    OBB();
    // The box of an axis-aligned box (an empty one gives the default box).
    explicit OBB(const AABB& aabb);
    // The box fitted to the points along their principal axes (the default box for none).
    OBB(const Vec3* verts, int num);

    bool containPoint(const Vec3& point) const;
    void set(const Vec3& center, const Vec3& xAxis, const Vec3& yAxis, const Vec3& zAxis,
             const Vec3& extents);
    void reset();
    // Eight corners, in the order of AABB::getCorners for an axis-aligned box.
    void getCorners(Vec3* verts) const;
    // Separating-axis test over the fifteen candidate axes.
    bool intersects(const OBB& box) const;
    // Moves, turns and scales the box; the axes stay unit length and the scale goes into the extents.
    void transform(const Mat4& mat);

    Vec3 _center;
    Vec3 _xAxis;
    Vec3 _yAxis;
    Vec3 _zAxis;
    Vec3 _extents;
};

}  // namespace cocos2d
