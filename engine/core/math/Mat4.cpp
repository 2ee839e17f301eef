// Construction, decomposition, inversion and products of the column-major 4x4 matrix.
#include "math/Mat4.h"

#include <cmath>
#include <cstring>

namespace cocos2d {

namespace {
// The identity laid out column-major. The default constructor and setIdentity copy it, and
// isIdentity compares bytes against it.
const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
// Below this a scale or determinant counts as zero.
const float kTolerance = 2e-37f;
}  // namespace

const Mat4 Mat4::IDENTITY;
const Mat4 Mat4::ZERO(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);

Mat4::Mat4() {
    std::memcpy(m, kIdentity, sizeof m);
}

Mat4::Mat4(float m11, float m12, float m13, float m14, float m21, float m22, float m23, float m24, float m31,
           float m32, float m33, float m34, float m41, float m42, float m43, float m44) {
    // Arguments arrive row by row (mRC) but are stored column by column. So m11, m21, m31 and m41
    // fill m[0..3], and the translation m14, m24, m34 ends up in m[12..14].
    m[0] = m11, m[1] = m21, m[2] = m31, m[3] = m41;
    m[4] = m12, m[5] = m22, m[6] = m32, m[7] = m42;
    m[8] = m13, m[9] = m23, m[10] = m33, m[11] = m43;
    m[12] = m14, m[13] = m24, m[14] = m34, m[15] = m44;
}

void Mat4::createLookAt(const Vec3& eye, const Vec3& target, const Vec3& up, Mat4* dst) {
    if (!dst) return;
    // zaxis points from the target back to the eye, so the camera looks down -z. Crossing up with
    // z and then z with x rebuilds an orthogonal basis even when up is not perpendicular to the
    // view.
    Vec3 zaxis = (eye - target).getNormalized();
    Vec3 xaxis;
    Vec3::cross(up.getNormalized(), zaxis, &xaxis);
    xaxis.normalize();
    Vec3 yaxis;
    Vec3::cross(zaxis, xaxis, &yaxis);
    yaxis.normalize();
    *dst = Mat4(xaxis.x, xaxis.y, xaxis.z, -xaxis.dot(eye), yaxis.x, yaxis.y, yaxis.z, -yaxis.dot(eye),
                zaxis.x, zaxis.y, zaxis.z, -zaxis.dot(eye), 0, 0, 0, 1);
}

void Mat4::createPerspective(float fieldOfView, float aspectRatio, float zNear, float zFar, Mat4* dst) {
    // Equal planes or a zero aspect return early and leave dst as it was.
    if (!dst || zFar == zNear || aspectRatio == 0.0f) return;
    // fieldOfView is in degrees; multiplying by pi/360 gives half the angle in radians. For
    // example, 90 gives tan(pi/4) = 1, so f = 1.
    float f = 1.0f / std::tan(fieldOfView * 3.14159265358979f / 360.0f);
    float range = 1.0f / (zNear - zFar);
    dst->setZero();
    dst->m[0] = f / aspectRatio;
    dst->m[5] = f;
    dst->m[10] = (zFar + zNear) * range;
    // Puts -z into the output w so the perspective divide happens later. Depth maps to -1 at zNear
    // and +1 at zFar.
    dst->m[11] = -1.0f;
    dst->m[14] = 2.0f * zFar * zNear * range;
}

void Mat4::createOrthographicOffCenter(float left, float right, float bottom, float top, float zNear,
                                       float zFar, Mat4* dst) {
    // Degenerate ranges return early and leave dst untouched.
    if (!dst || right == left || top == bottom || zFar == zNear) return;
    dst->setZero();
    dst->m[0] = 2.0f / (right - left);
    dst->m[5] = 2.0f / (top - bottom);
    dst->m[10] = 2.0f / (zNear - zFar);
    // For example, left 0 and right 100 give m[0] = 0.02 and m[12] = -1, so x = 0 maps to -1 and x
    // = 100 maps to +1.
    dst->m[12] = (left + right) / (left - right);
    dst->m[13] = (top + bottom) / (bottom - top);
    dst->m[14] = (zNear + zFar) / (zNear - zFar);
    dst->m[15] = 1.0f;
}

void Mat4::createScale(const Vec3& s, Mat4* dst) {
    createScale(s.x, s.y, s.z, dst);
}

void Mat4::createScale(float x, float y, float z, Mat4* dst) {
    if (!dst) return;
    // Resetting to identity first clears any translation or rotation dst held before.
    dst->setIdentity();
    dst->m[0] = x;
    dst->m[5] = y;
    dst->m[10] = z;
}

void Mat4::createRotation(const Quaternion& q, Mat4* dst) {
    if (!dst) return;
    // Uses the doubled products of the usual quaternion-to-matrix formula. The result is a pure
    // rotation only for a unit quaternion. Entries are written column by column, so d[1] is row 1
    // of column 0.
    float x2 = q.x + q.x, y2 = q.y + q.y, z2 = q.z + q.z;
    float xx2 = q.x * x2, yy2 = q.y * y2, zz2 = q.z * z2;
    float xy2 = q.x * y2, xz2 = q.x * z2, yz2 = q.y * z2;
    float wx2 = q.w * x2, wy2 = q.w * y2, wz2 = q.w * z2;
    float* d = dst->m;
    d[0] = 1.0f - yy2 - zz2, d[1] = xy2 + wz2, d[2] = xz2 - wy2, d[3] = 0.0f;
    d[4] = xy2 - wz2, d[5] = 1.0f - xx2 - zz2, d[6] = yz2 + wx2, d[7] = 0.0f;
    d[8] = xz2 + wy2, d[9] = yz2 - wx2, d[10] = 1.0f - xx2 - yy2, d[11] = 0.0f;
    d[12] = 0.0f, d[13] = 0.0f, d[14] = 0.0f, d[15] = 1.0f;
}

void Mat4::createRotation(const Vec3& axis, float angle, Mat4* dst) {
    if (!dst) return;
    Quaternion q;
    // createFromAxisAngle normalises the axis and turns a zero axis into the identity.
    Quaternion::createFromAxisAngle(axis, angle, &q);
    createRotation(q, dst);
}

void Mat4::createRotationY(float angle, Mat4* dst) {
    if (!dst) return;
    dst->setIdentity();
    float c = std::cos(angle), s = std::sin(angle);
    // Turning the x axis (1, 0, 0) gives (c, 0, -s), the right-handed rotation about +y.
    dst->m[0] = c, dst->m[2] = -s, dst->m[8] = s, dst->m[10] = c;
}

void Mat4::createRotationZ(float angle, Mat4* dst) {
    if (!dst) return;
    dst->setIdentity();
    float c = std::cos(angle), s = std::sin(angle);
    // For example, angle pi/2 maps the x axis to (0, 1, 0).
    dst->m[0] = c, dst->m[1] = s, dst->m[4] = -s, dst->m[5] = c;
}

void Mat4::createTranslation(const Vec3& t, Mat4* dst) {
    createTranslation(t.x, t.y, t.z, dst);
}

void Mat4::createTranslation(float x, float y, float z, Mat4* dst) {
    if (!dst) return;
    dst->setIdentity();
    dst->m[12] = x, dst->m[13] = y, dst->m[14] = z;
}

bool Mat4::decompose(Vec3* scale, Quaternion* rotation, Vec3* translation) const {
    // The translation is written first, so it is set even when the call later returns false.
    if (translation) translation->set(m[12], m[13], m[14]);
    if (!scale && !rotation) return true;

    Vec3 xaxis(m[0], m[1], m[2]), yaxis(m[4], m[5], m[6]), zaxis(m[8], m[9], m[10]);
    // Each basis column's length is the scale along that axis.
    float sx = xaxis.length(), sy = yaxis.length(), sz = zaxis.length();
    // A mirrored basis takes the sign on z, so the rotation part stays a proper rotation.
    if (determinant() < 0) sz = -sz;
    if (scale) scale->set(sx, sy, sz);
    if (!rotation) return true;

    // A near-zero scale cannot be divided out, so the call returns false here after scale and
    // translation were already written.
    if (std::fabs(sx) < kTolerance || std::fabs(sy) < kTolerance || std::fabs(sz) < kTolerance) return false;
    // Dividing out the scales leaves an orthonormal rotation matrix in the three axes.
    xaxis *= 1.0f / sx;
    yaxis *= 1.0f / sy;
    zaxis *= 1.0f / sz;

    // Shepperd's method: pick the largest diagonal term for stability.
    float trace = xaxis.x + yaxis.y + zaxis.z;
    // A positive trace lets w be taken from the square root safely. For identity the trace is 3,
    // so s = 0.5 / 2 = 0.25, w = 1 and x = y = z = 0.
    if (trace > 0.0f) {
        float s = 0.5f / std::sqrt(trace + 1.0f);
        rotation->w = 0.25f / s;
        rotation->x = (yaxis.z - zaxis.y) * s;
        rotation->y = (zaxis.x - xaxis.z) * s;
        rotation->z = (xaxis.y - yaxis.x) * s;
    } else if (xaxis.x > yaxis.y && xaxis.x > zaxis.z) {
        // With no positive trace, the largest diagonal term picks which component comes from the
        // square root, keeping the divisor away from zero. For example, 180 degrees about x has
        // diagonal (1, -1, -1), so s = 0.5 / sqrt(4) = 0.25, giving x = 1 and w = 0.
        float s = 0.5f / std::sqrt(1.0f + xaxis.x - yaxis.y - zaxis.z);
        rotation->w = (yaxis.z - zaxis.y) * s;
        rotation->x = 0.25f / s;
        rotation->y = (yaxis.x + xaxis.y) * s;
        rotation->z = (zaxis.x + xaxis.z) * s;
    } else if (yaxis.y > zaxis.z) {
        float s = 0.5f / std::sqrt(1.0f + yaxis.y - xaxis.x - zaxis.z);
        rotation->w = (zaxis.x - xaxis.z) * s;
        rotation->x = (yaxis.x + xaxis.y) * s;
        rotation->y = 0.25f / s;
        rotation->z = (zaxis.y + yaxis.z) * s;
    } else {
        float s = 0.5f / std::sqrt(1.0f + zaxis.z - xaxis.x - yaxis.y);
        rotation->w = (xaxis.y - yaxis.x) * s;
        rotation->x = (zaxis.x + xaxis.z) * s;
        rotation->y = (zaxis.y + yaxis.z) * s;
        rotation->z = 0.25f / s;
    }
    return true;
}

namespace {
// The twelve 2x2 minors of the upper and lower column pairs, which both the determinant and the inverse need.
struct Minors {
    // The a terms are the 2x2 minors of columns 0 and 1 for each pair of rows, and the b terms are
    // the matching minors of columns 2 and 3.
    float a0, a1, a2, a3, a4, a5, b0, b1, b2, b3, b4, b5;
    explicit Minors(const float* m)
        : a0(m[0] * m[5] - m[1] * m[4]),
          a1(m[0] * m[6] - m[2] * m[4]),
          a2(m[0] * m[7] - m[3] * m[4]),
          a3(m[1] * m[6] - m[2] * m[5]),
          a4(m[1] * m[7] - m[3] * m[5]),
          a5(m[2] * m[7] - m[3] * m[6]),
          b0(m[8] * m[13] - m[9] * m[12]),
          b1(m[8] * m[14] - m[10] * m[12]),
          b2(m[8] * m[15] - m[11] * m[12]),
          b3(m[9] * m[14] - m[10] * m[13]),
          b4(m[9] * m[15] - m[11] * m[13]),
          b5(m[10] * m[15] - m[11] * m[14]) {}
    // A Laplace expansion that pairs each minor of the first two columns with its complementary
    // minor of the last two, with alternating signs.
    float determinant() const { return a0 * b5 - a1 * b4 + a2 * b3 + a3 * b2 - a4 * b1 + a5 * b0; }
};
}  // namespace

float Mat4::determinant() const {
    return Minors(m).determinant();
}

bool Mat4::inverse() {
    const Minors k(m);
    const float a0 = k.a0, a1 = k.a1, a2 = k.a2, a3 = k.a3, a4 = k.a4, a5 = k.a5;
    const float b0 = k.b0, b1 = k.b1, b2 = k.b2, b3 = k.b3, b4 = k.b4, b5 = k.b5;
    const float det = k.determinant();
    // A singular matrix returns before anything is written, so the matrix stays as it was.
    if (std::fabs(det) <= kTolerance) return false;

    // The result is built in a separate matrix because every entry reads the original m; filling m
    // in place would spoil the entries computed after it.
    Mat4 inv;
    inv.m[0] = m[5] * b5 - m[6] * b4 + m[7] * b3;
    inv.m[1] = -m[1] * b5 + m[2] * b4 - m[3] * b3;
    inv.m[2] = m[13] * a5 - m[14] * a4 + m[15] * a3;
    inv.m[3] = -m[9] * a5 + m[10] * a4 - m[11] * a3;
    inv.m[4] = -m[4] * b5 + m[6] * b2 - m[7] * b1;
    inv.m[5] = m[0] * b5 - m[2] * b2 + m[3] * b1;
    inv.m[6] = -m[12] * a5 + m[14] * a2 - m[15] * a1;
    inv.m[7] = m[8] * a5 - m[10] * a2 + m[11] * a1;
    inv.m[8] = m[4] * b4 - m[5] * b2 + m[7] * b0;
    inv.m[9] = -m[0] * b4 + m[1] * b2 - m[3] * b0;
    inv.m[10] = m[12] * a4 - m[13] * a2 + m[15] * a0;
    inv.m[11] = -m[8] * a4 + m[9] * a2 - m[11] * a0;
    inv.m[12] = -m[4] * b3 + m[5] * b1 - m[6] * b0;
    inv.m[13] = m[0] * b3 - m[1] * b1 + m[2] * b0;
    inv.m[14] = -m[12] * a3 + m[13] * a1 - m[14] * a0;
    inv.m[15] = m[8] * a3 - m[9] * a1 + m[10] * a0;
    // Scaling the adjugate by 1/det gives the inverse.
    inv.multiply(1.0f / det);
    *this = inv;
    return true;
}

Mat4 Mat4::getInversed() const {
    // The return value of inverse is ignored, so a singular matrix comes back as an unchanged
    // copy.
    Mat4 r(*this);
    r.inverse();
    return r;
}

bool Mat4::isIdentity() const {
    // Compares bytes, so any rounding makes this false, and so does -0.0f in place of 0.0f.
    return std::memcmp(m, kIdentity, sizeof m) == 0;
}
void Mat4::setIdentity() {
    std::memcpy(m, kIdentity, sizeof m);
}
void Mat4::setZero() {
    std::memset(m, 0, sizeof m);
}

void Mat4::multiply(float scalar) {
    for (float& v : m)
        v *= scalar;
}

void Mat4::multiply(const Mat4& mat) {
    // Works even though dst is this, because the static overload sums into a local array first.
    multiply(*this, mat, this);
}

void Mat4::multiply(const Mat4& m1, const Mat4& m2, Mat4* dst) {
    if (!dst) return;
    // The product is buffered so dst may be the same object as m1 or m2.
    float product[16];
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += m1.m[k * 4 + r] * m2.m[c * 4 + k];
            product[c * 4 + r] = sum;
        }
    std::memcpy(dst->m, product, sizeof product);
}

void Mat4::translate(float x, float y, float z) {
    Mat4 t;
    createTranslation(x, y, z, &t);
    // Computes this = this * T, so T applies to points before the existing transform.
    multiply(t);
}

void Mat4::translate(const Vec3& t) {
    translate(t.x, t.y, t.z);
}

void Mat4::transformPoint(Vec3* point) const {
    // w = 1 lets the translation column apply. A null point is ignored.
    if (point) transformVector(point->x, point->y, point->z, 1.0f, point);
}

void Mat4::transformPoint(const Vec3& point, Vec3* dst) const {
    transformVector(point.x, point.y, point.z, 1.0f, dst);
}

void Mat4::transformVector(Vec3* vector) const {
    // w = 0 leaves the translation out, which suits directions.
    if (vector) transformVector(vector->x, vector->y, vector->z, 0.0f, vector);
}

void Mat4::transformVector(const Vec3& vector, Vec3* dst) const {
    transformVector(vector.x, vector.y, vector.z, 0.0f, dst);
}

void Mat4::transformVector(float x, float y, float z, float w, Vec3* dst) const {
    if (!dst) return;
    // Only the first three rows are computed and no perspective divide happens, so a projection's
    // w is dropped.
    dst->set(x * m[0] + y * m[4] + z * m[8] + w * m[12], x * m[1] + y * m[5] + z * m[9] + w * m[13],
             x * m[2] + y * m[6] + z * m[10] + w * m[14]);
}

void Mat4::transformVector(Vec4* vector) const {
    if (vector) transformVector(*vector, vector);
}

void Mat4::transformVector(const Vec4& v, Vec4* dst) const {
    if (!dst) return;
    // The result is built in a temporary first because dst may be the same object as v, as the
    // in-place overload above passes it.
    Vec4 r(v.x * m[0] + v.y * m[4] + v.z * m[8] + v.w * m[12],
           v.x * m[1] + v.y * m[5] + v.z * m[9] + v.w * m[13],
           v.x * m[2] + v.y * m[6] + v.z * m[10] + v.w * m[14],
           v.x * m[3] + v.y * m[7] + v.z * m[11] + v.w * m[15]);
    *dst = r;
}

bool Mat4::operator==(const Mat4& mat) const {
    // A byte comparison, with the same exactness as isIdentity.
    return std::memcmp(m, mat.m, sizeof m) == 0;
}

}  // namespace cocos2d
