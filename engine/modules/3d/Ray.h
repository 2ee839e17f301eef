// A ray: an origin and a unit direction.
#pragma once

#include "3d/AABB.h"
#include "3d/OBB.h"
#include "math/Mat4.h"
#include "math/Vec3.h"

namespace cocos2d {

class Ray {
public:
    // From the origin along +z.
    Ray();
    // The direction is normalised (a zero direction stays zero and hits nothing).
    Ray(const Vec3& origin, const Vec3& direction);

    // Whether the ray meets the box at or after its origin; `distance` gets how far along the ray it
    // enters the box (0 when the origin lies inside) and is left alone on a miss.
    bool intersects(const AABB& aabb, float* distance = nullptr) const;
    bool intersects(const OBB& obb, float* distance = nullptr) const;
    void set(const Vec3& origin, const Vec3& direction);
    // Moves the origin and turns the direction (normalised again).
    void transform(const Mat4& matrix);

    Vec3 _origin;
    Vec3 _direction;
};

}  // namespace cocos2d
