// 4x4 float matrix, column-major (m[12..14] hold the translation), identity by default.
#pragma once

#include "math/Quaternion.h"
#include "math/Vec2.h"
#include "math/Vec3.h"
#include "math/Vec4.h"

namespace cocos2d {

class Mat4 {
public:
    float m[16];

    Mat4();
    Mat4(float m11, float m12, float m13, float m14, float m21, float m22, float m23, float m24, float m31,
         float m32, float m33, float m34, float m41, float m42, float m43, float m44);  // row by row

    static void createLookAt(const Vec3& eye, const Vec3& target, const Vec3& up, Mat4* dst);
    static void createPerspective(float fieldOfView, float aspectRatio, float zNear, float zFar, Mat4* dst);
    static void createOrthographicOffCenter(float left, float right, float bottom, float top, float zNear,
                                            float zFar, Mat4* dst);
    static void createScale(const Vec3& scale, Mat4* dst);
    static void createScale(float x, float y, float z, Mat4* dst);
    static void createRotation(const Quaternion& q, Mat4* dst);
    // Angle in radians about an axis that need not be normalised.
    static void createRotation(const Vec3& axis, float angle, Mat4* dst);
    static void createRotationY(float angle, Mat4* dst);
    static void createRotationZ(float angle, Mat4* dst);
    static void createTranslation(const Vec3& translation, Mat4* dst);
    static void createTranslation(float x, float y, float z, Mat4* dst);

    // Splits into scale, rotation and translation; any output may be null. False when the matrix has a zero
    // scale (the rotation is then left unwritten).
    bool decompose(Vec3* scale, Quaternion* rotation, Vec3* translation) const;
    float determinant() const;
    Vec3 getTranslation() const { return Vec3(m[12], m[13], m[14]); }

    // False (and the matrix unchanged) when it is singular.
    bool inverse();
    // The inverse, or the matrix itself when it is singular.
    Mat4 getInversed() const;
    bool isIdentity() const;
    void setIdentity();
    void setZero();
    void set(const Mat4& mat) { *this = mat; }

    void multiply(float scalar);
    void multiply(const Mat4& mat);  // this = this * mat
    static void multiply(const Mat4& m1, const Mat4& m2, Mat4* dst);

    // Post-multiplies by a translation: the translation happens in the matrix's local space.
    void translate(float x, float y, float z);
    void translate(const Vec3& t);

    void transformPoint(Vec3* point) const;  // w = 1
    void transformPoint(const Vec3& point, Vec3* dst) const;
    void transformVector(Vec3* vector) const;  // w = 0
    void transformVector(const Vec3& vector, Vec3* dst) const;
    void transformVector(float x, float y, float z, float w, Vec3* dst) const;
    void transformVector(Vec4* vector) const;
    void transformVector(const Vec4& vector, Vec4* dst) const;

    Mat4 operator*(const Mat4& mat) const {
        Mat4 r;
        multiply(*this, mat, &r);
        return r;
    }
    Mat4& operator*=(const Mat4& mat) {
        multiply(mat);
        return *this;
    }
    Mat4 operator*(float s) const {
        Mat4 r(*this);
        r.multiply(s);
        return r;
    }
    bool operator==(const Mat4& mat) const;
    bool operator!=(const Mat4& mat) const { return !(*this == mat); }

    static const Mat4 IDENTITY;
    static const Mat4 ZERO;
};

inline Vec3 operator*(const Mat4& m, const Vec3& v) {
    Vec3 r;
    m.transformVector(v, &r);
    return r;
}
inline Vec4 operator*(const Mat4& m, const Vec4& v) {
    Vec4 r;
    m.transformVector(v, &r);
    return r;
}

}  // namespace cocos2d
