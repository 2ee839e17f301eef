// Checks applied to every number before it reaches Bullet.
#include "physics3d/PhysicsChecks.h"

#include "physics3d/BulletConvert.h"

#include <cmath>

namespace cocos2d {

namespace physics3d {

bool isFinite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool isFinite(const Mat4& m) {
    for (float f : m.m)
        if (!std::isfinite(f)) return false;
    return true;
}

bool toBtTransform(const Mat4& mat, btTransform* transform) {
    if (!isFinite(mat)) return false;
    Quaternion q;
    Vec3 t;
    // A matrix that squashes an axis to nothing has no rotation to recover: keep none.
    if (!mat.decompose(nullptr, &q, &t)) q.setIdentity();
    q.normalize();
    if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) || !std::isfinite(q.w) ||
        q.isZero())
        q.setIdentity();
    *transform = btTransform(toBt(q), toBt(mat.getTranslation()));
    return true;
}

}  // namespace physics3d

}  // namespace cocos2d
