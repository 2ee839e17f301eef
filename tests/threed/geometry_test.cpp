// Bounding volumes and rays against answers worked out by hand: containment, intersection, merging,
// fitting and transforms.
#include "3d/AABB.h"
#include "3d/OBB.h"
#include "3d/Ray.h"

#include "VecExpect.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace cocos2d;

namespace {

// Converts degrees to the radians that createRotationZ is given; 90 becomes π/2.
Mat4 rotationZ(float degrees) {
    Mat4 m;
    Mat4::createRotationZ(degrees * kPi / 180.0f, &m);
    return m;
}

}  // namespace

// Points on a face count as inside: (2, 2, 2) is the max corner and (0, 1, 2) lies on three faces,
// while 0.01 past a face is outside.
TEST(AABB, ContainsPointsOnItsFacesButNotBeyond) {
    AABB box(Vec3(0, 0, 0), Vec3(2, 2, 2));
    struct Case {
        Vec3 point;
        bool inside;
    } cases[] = {
        {{1, 1, 1}, true},      {{2, 2, 2}, true},       {{0, 1, 2}, true},
        {{2.01f, 1, 1}, false}, {{1, -0.01f, 1}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(box.containPoint(c.point), c.inside) << c.point.x << "," << c.point.y << "," << c.point.z;
}

TEST(AABB, MergesIntersectsAndStaysEmptyUntilGrown) {
    AABB a(Vec3(0, 0, 0), Vec3(1, 1, 1));
    // Boxes that only share the corner (1, 1, 1) still intersect, but a gap of 0.1 along x
    // separates them.
    EXPECT_TRUE(a.intersects(AABB(Vec3(1, 1, 1), Vec3(2, 2, 2))));  // touching corners
    EXPECT_FALSE(a.intersects(AABB(Vec3(1.1f, 0, 0), Vec3(2, 1, 1))));
    // Merging takes the smaller min and the larger max per component: min(0, 2), min(0, -1),
    // min(0, 0) gives (0, -1, 0), and max(1, 3), max(1, 0), max(1, 4) gives (3, 1, 4).
    a.merge(AABB(Vec3(2, -1, 0), Vec3(3, 0, 4)));
    expectNear(a._min, Vec3(0, -1, 0));
    expectNear(a._max, Vec3(3, 1, 4));
    a.merge(AABB());  // an empty box adds nothing
    expectNear(a._max, Vec3(3, 1, 4));

    // A default box is expected to be empty with its centre at zero. After the two points, min is
    // (-3, 2, -2) and max is (1, 5, 0), so the centre is (-1, 3.5, -1).
    AABB grown;
    EXPECT_TRUE(grown.isEmpty());
    expectNear(grown.getCenter(), Vec3::ZERO);
    const Vec3 points[] = {{1, 5, -2}, {-3, 2, 0}};
    grown.updateMinMax(points, 2);
    EXPECT_FALSE(grown.isEmpty());
    expectNear(grown._min, Vec3(-3, 2, -2));
    expectNear(grown.getCenter(), Vec3(-1, 3.5f, -1));
}

TEST(AABB, CornersAreTheEightCombinationsOfItsBounds) {
    Vec3 corners[8];
    AABB(Vec3(-1, -2, -3), Vec3(1, 2, 3)).getCorners(corners);
    // Corner 0 is expected to be (min.x, max.y, max.z) and corner 6 the min corner. The pair loop
    // checks that no combination repeats.
    expectNear(corners[0], Vec3(-1, 2, 3));
    expectNear(corners[6], Vec3(-1, -2, -3));
    for (int i = 0; i < 8; ++i)
        for (int j = i + 1; j < 8; ++j)
            EXPECT_NE(corners[i], corners[j]);
}

TEST(AABB, TransformEnclosesTheTurnedAndMovedBox) {
    AABB box(Vec3(0, 0, 0), Vec3(2, 1, 1));
    Mat4 m;
    Mat4::createTranslation(10, 20, 30, &m);
    // m is translation times rotation, so a point is turned first. 90° about z maps (x, y) to (-y,
    // x): x in [0, 2] and y in [0, 1] become x in [-1, 0] and y in [0, 2], and then the move gives
    // [9, 10] × [20, 22] × [30, 31].
    m.multiply(rotationZ(90));  // turn first, then move
    box.transform(m);
    expectNear(box._min, Vec3(9, 20, 30));
    expectNear(box._max, Vec3(10, 22, 31));
    AABB empty;
    empty.transform(m);
    EXPECT_TRUE(empty.isEmpty());
}

TEST(OBB, TurnedBoxContainsAlongItsOwnAxes) {
    OBB box;
    Mat4 turn = rotationZ(45);
    Vec3 x, y;
    turn.transformVector(Vec3::UNIT_X, &x);
    turn.transformVector(Vec3::UNIT_Y, &y);
    // Extent 1 along the turned x axis and 0.1 along the turned y axis. (0.7, 0.7, 0) projects to
    // about 0.99 on x and 0 on y. (1, 0, 0) projects to about -0.71 on y, which is beyond 0.1.
    box.set(Vec3::ZERO, x, y, Vec3::UNIT_Z, Vec3(1, 0.1f, 1));
    EXPECT_TRUE(box.containPoint(Vec3(0.7f, 0.7f, 0)));  // along the turned x axis
    EXPECT_FALSE(box.containPoint(Vec3(1, 0, 0)));       // inside the world-aligned box, not this one
}

TEST(OBB, SeparatingAxesDecideIntersection) {
    OBB a(AABB(Vec3(-1, -1, -1), Vec3(1, 1, 1)));
    OBB b(AABB(Vec3(-1, -1, -1), Vec3(1, 1, 1)));
    // Turned 45°, b reaches √2 ≈ 1.414 along x, so the boxes touch at an offset of 2.414. At 2.3
    // they overlap and at 2.5 they are apart.
    b.transform(rotationZ(45));
    struct Case {
        float offset;
        bool hit;
    } cases[] = {{2.3f, true}, {2.5f, false}, {0.0f, true}};
    for (const auto& c : cases) {
        OBB moved = b;
        moved._center = Vec3(c.offset, 0, 0);
        EXPECT_EQ(a.intersects(moved), c.hit) << c.offset;
        // Both call orders must agree.
        EXPECT_EQ(moved.intersects(a), c.hit) << c.offset;
    }
}

TEST(OBB, FitsTheCornersOfATurnedBox) {
    OBB truth(AABB(Vec3(-3, -1, -0.5f), Vec3(3, 1, 0.5f)));
    Mat4 m;
    Mat4::createTranslation(1, 2, 3, &m);
    m.multiply(rotationZ(30));
    truth.transform(m);
    Vec3 corners[8];
    truth.getCorners(corners);
    // Fitting the eight corners should recover the centre (1, 2, 3) and extents (3, 1, 0.5). The
    // axis is compared by |dot| because its sign may come out flipped.
    OBB fitted(corners, 8);
    expectNear(fitted._center, Vec3(1, 2, 3));
    expectNear(fitted._extents, Vec3(3, 1, 0.5f));
    EXPECT_NEAR(std::fabs(fitted._xAxis.dot(truth._xAxis)), 1.0f, 1e-4f);
    for (const Vec3& c : corners)
        EXPECT_TRUE(fitted.containPoint(c + (c - fitted._center) * -1e-3f));
    OBB none(corners, 0);
    // With no points the extents are zero.
    expectNear(none._extents, Vec3::ZERO);
}

TEST(OBB, TransformScalesTheExtentsAndKeepsUnitAxes) {
    OBB box(AABB(Vec3(-1, -2, -3), Vec3(1, 2, 3)));
    Mat4 m;
    Mat4::createScale(2, 2, 2, &m);
    box.transform(m);
    expectNear(box._extents, Vec3(2, 4, 6));
    // Scale goes into the extents, (1, 2, 3) × 2; the axes stay unit length.
    EXPECT_NEAR(box._xAxis.length(), 1.0f, 1e-5f);
}

// Turned 45° about y, the box puts a corner √2 from its centre on the x axis. A ray from x = -5
// meets it at 5 - √2 ≈ 3.586.
TEST(Ray, MeetsBoxesAtTheDistanceWhereItEnters) {
    OBB turned(AABB(Vec3(-1, -1, -1), Vec3(1, 1, 1)));
    Mat4 spin;
    Mat4::createRotationY(kPi / 4, &spin);
    turned.transform(spin);
    struct Case {
        Vec3 origin, direction;
        bool hit;
        float distance;
    } cases[] = {
        {{-5, 0, 0}, {1, 0, 0}, true, 5.0f - std::sqrt(2.0f)},  // a corner of the turned box faces the ray
        {{0, 0, 0}, {0, 1, 0}, true, 0.0f},                     // starting inside
        {{-5, 0, 0}, {-1, 0, 0}, false, -1.0f},                 // pointing away
        {{-5, 3, 0}, {1, 0, 0}, false, -1.0f},                  // passing above
    };
    for (const auto& c : cases) {
        // On a miss the distance is expected to read -1, the value it starts with.
        float distance = -1.0f;
        EXPECT_EQ(Ray(c.origin, c.direction).intersects(turned, &distance), c.hit);
        EXPECT_NEAR(distance, c.distance, 1e-4f);
    }
    float distance = 0;
    // The direction (2, 0, 0) is normalised, so the distance is 4 world units, from -5 to -1, not
    // 2 steps of the direction.
    EXPECT_TRUE(
        Ray(Vec3(-5, 0, 0), Vec3(2, 0, 0)).intersects(AABB(Vec3(-1, -1, -1), Vec3(1, 1, 1)), &distance));
    EXPECT_NEAR(distance, 4.0f, 1e-5f);
}

TEST(Ray, TransformMovesTheOriginAndTurnsTheDirection) {
    Ray ray(Vec3(1, 0, 0), Vec3(0, 0, 3));
    // Construction normalises (0, 0, 3) to unit length.
    expectNear(ray._direction, Vec3(0, 0, 1));
    Mat4 m;
    Mat4::createTranslation(0, 5, 0, &m);
    m.multiply(rotationZ(90));
    ray.transform(m);
    // (1, 0, 0) turns to (0, 1, 0) and then moves up 5. A z rotation leaves the z direction as it
    // is.
    expectNear(ray._origin, Vec3(0, 6, 0));
    expectNear(ray._direction, Vec3(0, 0, 1));
}
