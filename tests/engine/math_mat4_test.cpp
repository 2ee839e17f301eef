// Mat4: composition of rotations and translations, inversion, decomposition round trips, vector transforms.
#include "math/Mat4.h"

#include "VecExpect.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace cocos2d;

namespace {

// Compares all 16 stored floats one by one, within the tolerance.
void expectNear(const Mat4& actual, const Mat4& expected, float tolerance = 1e-4f) {
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual.m[i], expected.m[i], tolerance) << "element " << i;
}

// Same rotation: q and -q are the same rotation.
void expectSameRotation(const Quaternion& a, const Quaternion& b) {
    // For unit quaternions, the 4D dot product is ±1 exactly when they are the same rotation. The
    // absolute value accepts a sign-flipped result.
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    EXPECT_NEAR(std::fabs(dot), 1.0f, 1e-4f);
}

}  // namespace

// In column-major storage, m[12..14] hold the translation. The row-by-row constructor puts its 2nd
// argument at m[4], its 5th at m[1] and its 4th at m[12].
TEST(Mat4, DefaultIsIdentityAndStorageIsColumnMajor) {
    Mat4 m;
    EXPECT_TRUE(m.isIdentity());
    EXPECT_EQ(m, Mat4::IDENTITY);
    Mat4 t;
    Mat4::createTranslation(1, 2, 3, &t);
    EXPECT_EQ(t.m[12], 1);
    EXPECT_EQ(t.m[13], 2);
    EXPECT_EQ(t.m[14], 3);
    // The row-by-row constructor lands in column-major storage.
    Mat4 r(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    EXPECT_EQ(r.m[1], 5);
    EXPECT_EQ(r.m[4], 2);
    EXPECT_EQ(r.m[12], 4);
}

TEST(Mat4, TransformsPointsByComposedRotationAndTranslation) {
    struct Case {
        const char* name;
        Mat4 matrix;
        Vec3 point;
        Vec3 expected;
    };
    Mat4 rotZ90, trans, rotThenTrans, transThenRot, axisX90, quatY90, translated;
    Mat4::createRotationZ(kPi / 2, &rotZ90);
    Mat4::createTranslation(Vec3(10, 0, 0), &trans);
    // With column vectors, the right-hand factor applies first. (1, 0, 0) is rotated to (0, 1, 0),
    // then moved to (10, 1, 0). In the other order it is moved to (11, 0, 0), then rotated to (0,
    // 11, 0).
    rotThenTrans = trans * rotZ90;                           // rotate first, then translate
    transThenRot = rotZ90 * trans;                           // translate first, then rotate
    // The axis (2, 0, 0) has length 2 yet still gives 90° about x, so (0, 1, 0) goes to (0, 0, 1).
    Mat4::createRotation(Vec3(2, 0, 0), kPi / 2, &axisX90);  // axis need not be unit length
    Mat4::createRotation(Quaternion(Vec3(0, 1, 0), kPi / 2), &quatY90);
    translated = rotZ90;
    // After 90° about z, local x is world y, so the origin lands on (0, 1, 0).
    translated.translate(Vec3(1, 0, 0));  // local translation: along the rotated x axis
    Case cases[] = {
        {"rotation about z", rotZ90, Vec3(1, 0, 0), Vec3(0, 1, 0)},
        {"rotation then translation", rotThenTrans, Vec3(1, 0, 0), Vec3(10, 1, 0)},
        {"translation then rotation", transThenRot, Vec3(1, 0, 0), Vec3(0, 11, 0)},
        {"axis and angle about x", axisX90, Vec3(0, 1, 0), Vec3(0, 0, 1)},
        {"quaternion about y", quatY90, Vec3(0, 0, 1), Vec3(1, 0, 0)},
        {"translate in local space", translated, Vec3(0, 0, 0), Vec3(0, 1, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vec3 out;
        c.matrix.transformPoint(c.point, &out);
        expectNear(out, c.expected);
    }
}

// A point with w = 1 picks up the translation, while a direction with w = 0 does not. The
// five-argument call with w = 1 gives (1, 2, 3) + (5, 6, 7) = (6, 8, 10).
TEST(Mat4, TransformVectorHonoursW) {
    Mat4 t;
    Mat4::createTranslation(5, 6, 7, &t);
    Vec4 point(1, 1, 1, 1), direction(1, 1, 1, 0);
    t.transformVector(&point);
    t.transformVector(&direction);
    EXPECT_EQ(point, Vec4(6, 7, 8, 1));
    EXPECT_EQ(direction, Vec4(1, 1, 1, 0));
    Vec3 out;
    t.transformVector(1, 2, 3, 1, &out);
    expectNear(out, Vec3(6, 8, 10));
}

// Combines non-uniform scale, rotation about an arbitrary axis and translation, then checks the
// inverse from both sides.
TEST(Mat4, InverseUndoesTheTransform) {
    Mat4 a, b, s, m;
    Mat4::createRotation(Vec3(1, 2, 3), 0.7f, &a);
    Mat4::createTranslation(-4, 5, 6, &b);
    Mat4::createScale(2, 3, 0.5f, &s);
    m = b * a * s;
    expectNear(m * m.getInversed(), Mat4::IDENTITY);
    expectNear(m.getInversed() * m, Mat4::IDENTITY);
}

// A y scale of 0 makes the determinant 0. inverse() must then return false and leave the matrix as
// it was, and getInversed must return it unchanged.
TEST(Mat4, SingularMatrixIsLeftUnchangedByInverse) {
    Mat4 singular;
    Mat4::createScale(1, 0, 1, &singular);
    Mat4 copy = singular;
    EXPECT_FALSE(copy.inverse());
    EXPECT_EQ(copy, singular);
    EXPECT_EQ(singular.getInversed(), singular);
}

TEST(Mat4, DecomposeRecoversScaleRotationAndTranslation) {
    struct Case {
        Vec3 scale;
        Vec3 axis;
        float angle;
        Vec3 translation;
    };
    // The rows cover identity, non-uniform scale, a non-unit axis, a half turn and 0.9π.
    const Case cases[] = {
        {Vec3(1, 1, 1), Vec3(0, 0, 1), 0.0f, Vec3(0, 0, 0)},
        {Vec3(2, 3, 4), Vec3(0, 0, 1), kPi / 3, Vec3(1, 2, 3)},
        {Vec3(0.5f, 0.5f, 0.5f), Vec3(1, 1, 0), 2.5f, Vec3(-7, 0, 9)},
        {Vec3(1, 2, 1), Vec3(0, 1, 0), kPi, Vec3(0, 0, -1)},  // half turn: the trace is negative
        {Vec3(3, 1, 2), Vec3(1, 0, 0), kPi * 0.9f, Vec3(5, 5, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        Quaternion q(c.axis, c.angle);
        Mat4 r, s, t;
        Mat4::createRotation(q, &r);
        Mat4::createScale(c.scale, &s);
        Mat4::createTranslation(c.translation, &t);
        // Scale applies first, then rotation, then translation; this is the order decompose is
        // expected to separate.
        Mat4 m = t * r * s;

        Vec3 scale, translation;
        Quaternion rotation;
        ASSERT_TRUE(m.decompose(&scale, &rotation, &translation));
        expectNear(scale, c.scale);
        expectNear(translation, c.translation);
        expectSameRotation(rotation, q);

        // Rebuilding from the parts gives the same matrix.
        Mat4 r2, s2, t2;
        Mat4::createRotation(rotation, &r2);
        Mat4::createScale(scale, &s2);
        Mat4::createTranslation(translation, &t2);
        // The rebuilt matrix must match even when the rotation came back as -q, since q and -q
        // give the same matrix.
        expectNear(t2 * r2 * s2, m);
    }
}

TEST(Mat4, DecomposeAcceptsAnyNullOutputs) {
    Mat4 m;
    Mat4::createRotation(Vec3(0, 0, 1), 1.0f, &m);
    m.translate(1, 2, 3);
    // Every output starts at 9s, so an output that was never written shows up in the checks below.
    Vec3 scale(9, 9, 9), translation(9, 9, 9);
    Quaternion rotation(9, 9, 9, 9);
    EXPECT_TRUE(m.decompose(nullptr, nullptr, nullptr));
    EXPECT_TRUE(m.decompose(nullptr, nullptr, &translation));
    EXPECT_TRUE(m.decompose(&scale, nullptr, nullptr));
    EXPECT_TRUE(m.decompose(nullptr, &rotation, nullptr));
    // Each output was requested in a separate call, so each comes from a call that left the other
    // two null. The translation must equal the image of the origin.
    expectNear(scale, Vec3(1, 1, 1));
    expectSameRotation(rotation, Quaternion(Vec3(0, 0, 1), 1.0f));
    Vec3 expectedT;
    m.transformPoint(Vec3(0, 0, 0), &expectedT);
    expectNear(translation, expectedT);
}

// With an x scale of 0, decompose returns false but still writes the scale (0, 1, 1). It must
// leave the rotation at its starting values.
TEST(Mat4, DecomposeOfZeroScaleGivesScaleButNoRotation) {
    Mat4 m;
    Mat4::createScale(0, 1, 1, &m);
    Vec3 scale;
    Quaternion rotation(0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_FALSE(m.decompose(&scale, &rotation, nullptr));
    expectNear(scale, Vec3(0, 1, 1));
    EXPECT_EQ(rotation, Quaternion(0.1f, 0.2f, 0.3f, 0.4f));
}

// The static form writes a × b to out, and the member form overwrites a; x × y = z.
TEST(Vec3, CrossProductMemberAndStaticAgree) {
    Vec3 a(1, 0, 0), b(0, 1, 0), out;
    Vec3::cross(a, b, &out);
    EXPECT_EQ(out, Vec3(0, 0, 1));
    a.cross(b);
    EXPECT_EQ(a, Vec3(0, 0, 1));
}
