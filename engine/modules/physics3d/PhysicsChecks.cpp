// Checks applied to every number before it reaches Bullet.
#include "physics3d/PhysicsChecks.h"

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

bool toRigidTransform(const Mat4& mat, Vec3* translation, Quaternion* rotation) {
    if (!isFinite(mat)) return false;
    Quaternion q;
    Vec3 t;
    // A matrix that squashes an axis to nothing has no rotation to recover: keep none.
    if (!mat.decompose(nullptr, &q, &t)) q.setIdentity();
    q.normalize();
    if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) || !std::isfinite(q.w) ||
        q.isZero())
        q.setIdentity();
    if (translation) *translation = mat.getTranslation();
    if (rotation) *rotation = q;
    return true;
}

}  // namespace physics3d

}  // namespace cocos2d
