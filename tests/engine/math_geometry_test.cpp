// Rect containment and intersection edges, vector helpers, affine transforms.
#include "math/AffineTransform.h"
#include "math/Geometry.h"
#include "math/PointArray.h"

#include <gtest/gtest.h>

using namespace cocos2d;

// Rect(x, y, width, height): this one spans x from 10 to 40 and y from 20 to 60. Both corners
// count as inside, while 0.1 past any edge is outside.
TEST(Rect, ContainsPointIncludingEdges) {
    Rect r(10, 20, 30, 40);
    struct Case {
        Vec2 p;
        bool inside;
    };
    const Case cases[] = {{Vec2(10, 20), true},    {Vec2(40, 60), true},     {Vec2(25, 40), true},
                          {Vec2(9.9f, 30), false}, {Vec2(40.1f, 30), false}, {Vec2(20, 60.1f), false}};
    for (const Case& c : cases)
        EXPECT_EQ(r.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
    EXPECT_EQ(r.getMinX(), 10);
    // The midpoint is 10 + 30 / 2 = 25.
    EXPECT_EQ(r.getMidX(), 25);
    EXPECT_EQ(r.getMaxY(), 60);
}

// Rects that only touch count as intersecting, here at the corner (10, 10). A 0.5 gap does not,
// nor does Rect(0, -6, 5, 5), which ends at y = -1.
TEST(Rect, IntersectsTouchingButNotSeparateRects) {
    Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.intersectsRect(Rect(10, 10, 5, 5)));  // shares a corner
    EXPECT_TRUE(r.intersectsRect(Rect(2, 2, 1, 1)));    // inside
    EXPECT_FALSE(r.intersectsRect(Rect(10.5f, 0, 5, 5)));
    EXPECT_FALSE(r.intersectsRect(Rect(0, -6, 5, 5)));
    // The union runs from x -5 to 10 and y 0 to 25, giving size 15 × 25.
    EXPECT_EQ(r.unionWithRect(Rect(-5, 5, 5, 20)), Rect(-5, 0, 15, 25));
}

// A zero vector has no direction, and normalize must leave it zero rather than divide by its zero
// length.
TEST(Vec2, NormalizingZeroLeavesZero) {
    Vec2 v = Vec2::ZERO;
    v.normalize();
    EXPECT_EQ(v, Vec2::ZERO);
    EXPECT_FLOAT_EQ(Vec2(3, 4).length(), 5);
    EXPECT_FLOAT_EQ(Vec2(1, 1).distance(Vec2(4, 5)), 5);
}

// Concat(scale, move) applies scale first: (1, 1) becomes (2, 2), then (7, 2).
TEST(AffineTransform, ConcatAppliesFirstThenSecondAndInvertUndoes) {
    AffineTransform scale = AffineTransformScale(AffineTransform::IDENTITY, 2, 2);
    AffineTransform move = AffineTransformMake(1, 0, 0, 1, 5, 0);
    Vec2 p = PointApplyAffineTransform(Vec2(1, 1), AffineTransformConcat(scale, move));
    EXPECT_EQ(p, Vec2(7, 2));
    AffineTransform t = AffineTransformRotate(AffineTransformConcat(scale, move), 0.5f);
    Vec2 back =
        PointApplyAffineTransform(PointApplyAffineTransform(Vec2(3, -2), t), AffineTransformInvert(t));
    EXPECT_NEAR(back.x, 3, 1e-4);
    EXPECT_NEAR(back.y, -2, 1e-4);
}

// A reservation of 2^40 points must not stop the array from working, and reading an empty array
// gives ZERO. Inserting at -5 puts the point at the front and at 99 at the end, giving 0, 1, 2, 3.
// Reads outside the range clamp to the first or last point.
TEST(PointArray, IndexesAreClampedOrIgnoredAndHugeReservationsCapped) {
    auto* points = new PointArray();
    points->initWithCapacity(static_cast<ssize_t>(1) << 40);
    EXPECT_EQ(points->getControlPointAtIndex(0), Vec2::ZERO);  // empty
    points->addControlPoint(Vec2(1, 1));
    points->addControlPoint(Vec2(2, 2));
    points->insertControlPoint(Vec2(0, 0), -5);
    points->insertControlPoint(Vec2(3, 3), 99);
    points->replaceControlPoint(Vec2(9, 9), 4);  // outside: ignored
    points->removeControlPointAtIndex(-1);       // outside: ignored
    ASSERT_EQ(points->count(), 4);
    EXPECT_EQ(points->getControlPointAtIndex(-3), Vec2(0, 0));
    EXPECT_EQ(points->getControlPointAtIndex(10), Vec2(3, 3));
    points->reverseInline();
    EXPECT_EQ(points->getControlPointAtIndex(0), Vec2(3, 3));
    points->release();
}
