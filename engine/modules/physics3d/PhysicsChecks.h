// Checks applied to every number before it reaches Bullet, which has no defence against NaN or infinity.
#pragma once

#include "math/Mat4.h"
#include "math/Vec3.h"

#include <LinearMath/btTransform.h>

namespace cocos2d {
namespace physics3d {

bool isFinite(const Vec3& v);
bool isFinite(const Mat4& m);
// The transform Bullet can take from a matrix: rotation and translation, scale removed. False when the
// matrix holds a number that is not finite.
bool toBtTransform(const Mat4& mat, btTransform* transform);

}  // namespace physics3d
}  // namespace cocos2d
