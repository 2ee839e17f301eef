// Conversions between the engine's math records and Bullet's.
#pragma once

#include "math/Mat4.h"
#include "math/Quaternion.h"
#include "math/Vec3.h"

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

namespace cocos2d {
namespace physics3d {

// Each conversion copies the components straight across, with no scaling and no change of axes
// between the two libraries.
inline btVector3 toBt(const Vec3& v) {
    return btVector3(v.x, v.y, v.z);
}

inline btQuaternion toBt(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}

inline Vec3 toVec3(const btVector3& v) {
    return Vec3(v.x(), v.y(), v.z());
}

// Bullet writes its rotation and origin as sixteen floats in OpenGL column-major order,
// translation in elements 12 to 14, directly into the matrix's array.
inline Mat4 toMat4(const btTransform& t) {
    Mat4 m;
    t.getOpenGLMatrix(m.m);
    return m;
}

}  // namespace physics3d
}  // namespace cocos2d
