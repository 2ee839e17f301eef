// Axis-aligned bounding box: two corners, empty while any minimum exceeds its maximum.
#pragma once

#include "math/Mat4.h"
#include "math/Vec3.h"

#include <sys/types.h>

namespace cocos2d {

class AABB {
public:
    // An empty box.
    AABB();
    AABB(const Vec3& min, const Vec3& max);

    Vec3 getCenter() const;
    // Eight corners: the face at max z (top-left, bottom-left, bottom-right, top-right seen from +z), then
    // the face at min z (top-right, bottom-right, bottom-left, top-left).
    void getCorners(Vec3* dst) const;
    bool intersects(const AABB& aabb) const;
    // Points on the faces count as inside.
    bool containPoint(const Vec3& point) const;
    // Grows this box to enclose both; an empty box adds nothing.
    void merge(const AABB& box);
    void set(const Vec3& min, const Vec3& max);
    // Makes the box empty, so that the next point it is grown by becomes both corners.
    void reset();
    bool isEmpty() const;
    // Grows the box to enclose `num` points (nothing for a null array or num <= 0).
    void updateMinMax(const Vec3* point, ssize_t num);
    // The box enclosing the transformed corners; an empty box stays empty.
    void transform(const Mat4& mat);

    Vec3 _min;
    Vec3 _max;
};

}  // namespace cocos2d
