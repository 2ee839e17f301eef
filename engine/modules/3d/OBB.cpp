// Oriented bounding boxes: fitting, containment, the separating-axis test and transforms.
#include "3d/OBB.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace cocos2d {

namespace {

// Eigenvectors of a symmetric 3x3 matrix by Jacobi rotations; the columns of `vectors` are the axes.
void symmetricEigenvectors(float a[3][3], float vectors[3][3]) {
    // Starting from the identity lets each rotation be accumulated into the eigenvector columns.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            vectors[i][j] = i == j ? 1.0f : 0.0f;
    // Each pass zeroes the largest off-diagonal entry. The loop stops once that entry falls below
    // 1e-9, or after 32 passes.
    for (int sweep = 0; sweep < 32; ++sweep) {
        // The largest off-diagonal entry goes next.
        int p = 0, q = 1;
        // Only the upper triangle is searched, because the matrix is symmetric.
        if (std::fabs(a[0][2]) > std::fabs(a[p][q])) p = 0, q = 2;
        if (std::fabs(a[1][2]) > std::fabs(a[p][q])) p = 1, q = 2;
        if (std::fabs(a[p][q]) < 1e-9f) break;
        // t is the smaller root of t² + 2θt − 1 = 0, with its sign taken from θ; c and s are the
        // cosine and sine of the rotation. For example, with [[2,1,0],[1,2,0],[0,0,1]] we get θ =
        // 0, t = 1 and c = s ≈ 0.707. After the rotation the diagonal is 1, 3, 1 and the entry at
        // (0,1) is 0.
        float theta = (a[q][q] - a[p][p]) / (2.0f * a[p][q]);
        float t = (theta >= 0 ? 1.0f : -1.0f) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0f));
        float c = 1.0f / std::sqrt(t * t + 1.0f);
        float s = t * c;
        // The column pass followed by the row pass forms JᵀAJ, and the third loop multiplies the
        // accumulated vectors by J.
        for (int k = 0; k < 3; ++k) {
            float akp = a[k][p], akq = a[k][q];
            a[k][p] = c * akp - s * akq;
            a[k][q] = s * akp + c * akq;
        }
        for (int k = 0; k < 3; ++k) {
            float apk = a[p][k], aqk = a[q][k];
            a[p][k] = c * apk - s * aqk;
            a[q][k] = s * apk + c * aqk;
        }
        for (int k = 0; k < 3; ++k) {
            float vkp = vectors[k][p], vkq = vectors[k][q];
            vectors[k][p] = c * vkp - s * vkq;
            vectors[k][q] = s * vkp + c * vkq;
        }
    }
}

// Gives the half-length of the box's shadow on an axis. The axis need not be unit length:
// intersects scales both sides of its comparison by the same length.
float projectedRadius(const OBB& box, const Vec3& axis) {
    return box._extents.x * std::fabs(axis.dot(box._xAxis)) +
           box._extents.y * std::fabs(axis.dot(box._yAxis)) +
           box._extents.z * std::fabs(axis.dot(box._zAxis));
}

}  // namespace

OBB::OBB() {
    reset();
}

OBB::OBB(const AABB& aabb) {
    reset();
    if (aabb.isEmpty()) return;
    _center = aabb.getCenter();
    // The box keeps the world axes set by reset() and takes the AABB's centre and half-size.
    _extents = (aabb._max - aabb._min) * 0.5f;
}

OBB::OBB(const Vec3* verts, int num) {
    reset();
    if (!verts || num <= 0) return;
    Vec3 mean;
    for (int i = 0; i < num; ++i)
        mean += verts[i];
    mean = mean / static_cast<float>(num);
    // This is the scatter matrix: a sum, not a mean. Scaling a matrix does not change its
    // eigenvectors.
    float cov[3][3] = {};
    for (int i = 0; i < num; ++i) {
        Vec3 d = verts[i] - mean;
        const float v[3] = {d.x, d.y, d.z};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                cov[r][c] += v[r] * v[c];
    }
    float axes[3][3];
    // symmetricEigenvectors rotates cov in place, so cov is no longer the scatter matrix
    // afterwards.
    symmetricEigenvectors(cov, axes);
    _xAxis = Vec3(axes[0][0], axes[1][0], axes[2][0]).getNormalized();
    _yAxis = Vec3(axes[0][1], axes[1][1], axes[2][1]).getNormalized();
    // Deriving z as x cross y makes the frame right-handed. The eigenvectors are already
    // orthogonal up to rounding.
    Vec3::cross(_xAxis, _yAxis, &_zAxis);
    _zAxis.normalize();

    Vec3 lo(FLT_MAX, FLT_MAX, FLT_MAX), hi(-FLT_MAX, -FLT_MAX, -FLT_MAX);
    for (int i = 0; i < num; ++i) {
        // Each point is expressed in coordinates along the three axes, and the loop keeps the box
        // of those coordinates.
        Vec3 p(verts[i].dot(_xAxis), verts[i].dot(_yAxis), verts[i].dot(_zAxis));
        lo.set(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
        hi.set(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
    }
    Vec3 mid = (lo + hi) * 0.5f;
    // Because the axes are orthonormal, the mid-point's coordinates map back to world space as a
    // sum of scaled axes. For example, the points (0,0,0) and (2,0,0) have no off-diagonal terms,
    // so the axes stay at the identity, the centre is (1,0,0) and the extents are (1,0,0).
    _center = _xAxis * mid.x + _yAxis * mid.y + _zAxis * mid.z;
    // Points that all lie in one plane give an extent of zero along that plane's normal.
    _extents = (hi - lo) * 0.5f;
}

bool OBB::containPoint(const Vec3& point) const {
    Vec3 d = point - _center;
    float x = d.dot(_xAxis), y = d.dot(_yAxis), z = d.dot(_zAxis);
    // The comparisons are inclusive, so points on the faces count as inside.
    return std::fabs(x) <= _extents.x && std::fabs(y) <= _extents.y && std::fabs(z) <= _extents.z;
}

// The axes are stored exactly as given. containPoint and the ray test measure along them as unit
// vectors.
void OBB::set(const Vec3& center, const Vec3& xAxis, const Vec3& yAxis, const Vec3& zAxis,
              const Vec3& extents) {
    _center = center;
    _xAxis = xAxis;
    _yAxis = yAxis;
    _zAxis = zAxis;
    _extents = extents;
}

void OBB::reset() {
    _center.setZero();
    _xAxis = Vec3::UNIT_X;
    _yAxis = Vec3::UNIT_Y;
    _zAxis = Vec3::UNIT_Z;
    _extents.setZero();
}

void OBB::getCorners(Vec3* verts) const {
    if (!verts) return;
    Vec3 ex = _xAxis * _extents.x, ey = _yAxis * _extents.y, ez = _zAxis * _extents.z;
    verts[0] = _center - ex + ey + ez;
    verts[1] = _center - ex - ey + ez;
    verts[2] = _center + ex - ey + ez;
    verts[3] = _center + ex + ey + ez;
    verts[4] = _center + ex + ey - ez;
    verts[5] = _center + ex - ey - ez;
    verts[6] = _center - ex - ey - ez;
    verts[7] = _center - ex + ey - ez;
}

bool OBB::intersects(const OBB& box) const {
    const Vec3 mine[3] = {_xAxis, _yAxis, _zAxis};
    const Vec3 theirs[3] = {box._xAxis, box._yAxis, box._zAxis};
    // There are fifteen candidate axes: three face axes from each box plus nine edge cross
    // products.
    Vec3 axes[15];
    int n = 0;
    for (const Vec3& a : mine)
        axes[n++] = a;
    for (const Vec3& b : theirs)
        axes[n++] = b;
    for (const Vec3& a : mine)
        for (const Vec3& b : theirs)
            Vec3::cross(a, b, &axes[n++]);
    // Along an axis, the boxes are apart when the distance between their centres exceeds the sum
    // of their projected radii.
    Vec3 between = box._center - _center;
    for (const Vec3& axis : axes) {
        // Parallel edges give no axis of their own: a face axis already covers them.
        if (axis.lengthSquared() < 1e-12f) continue;
        if (std::fabs(between.dot(axis)) > projectedRadius(*this, axis) + projectedRadius(box, axis))
            return false;
    }
    return true;
}

// Each extent becomes the length of its transformed, scaled axis, and the axis becomes the
// normalised transformed direction. For example, a uniform scale of 2 doubles every extent and
// leaves the axes unchanged.
void OBB::transform(const Mat4& mat) {
    mat.transformPoint(&_center);
    Vec3* axes[3] = {&_xAxis, &_yAxis, &_zAxis};
    float* extents[3] = {&_extents.x, &_extents.y, &_extents.z};
    for (int i = 0; i < 3; ++i) {
        Vec3 scaled;
        mat.transformVector(*axes[i] * *extents[i], &scaled);
        Vec3 direction;
        mat.transformVector(*axes[i], &direction);
        *extents[i] = scaled.length();
        direction.normalize();
        *axes[i] = direction;
    }
}

}  // namespace cocos2d
