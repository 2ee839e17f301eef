// Spline points as the drawing functions and the spline actions take them: through every control point,
// straight at tension 1, and times outside [0, 1] held at the ends.
#include "math/Curves.h"
#include "renderer/DrawPrimitives.h"

#include <gtest/gtest.h>

#include <vector>

using namespace cocos2d;

namespace {

void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST(Curves, SplinePointsPassThroughTheControlPointsAndAreStraightAtTensionOne) {
    const std::vector<Vec2> square = {Vec2(0, 0), Vec2(10, 0), Vec2(10, 10), Vec2(0, 10)};
    // Three segments of two steps each: every second point is a control point.
    const std::vector<Vec2> round = DrawPrimitives::cardinalSplinePoints(square, 0.5f, 6);
    ASSERT_EQ(round.size(), 7u);
    for (size_t i = 0; i < square.size(); ++i) {
        SCOPED_TRACE(i);
        expectNear(round[2 * i], square[i]);
    }
    EXPECT_GT(round[1].y, -10.0f);
    EXPECT_LT(round[1].y, 0.0f) << "the first segment bows away from the next corner";

    const std::vector<Vec2> straight = DrawPrimitives::cardinalSplinePoints(square, 1.0f, 6);
    ASSERT_EQ(straight.size(), 7u);
    for (size_t i = 0; i + 1 < square.size(); ++i) {
        SCOPED_TRACE(i);
        expectNear(straight[2 * i + 1], (square[i] + square[i + 1]) * 0.5f);
    }
}

TEST(Curves, TimesOutsideTheSplineStayAtItsEnds) {
    struct Case {
        float time;
        ssize_t index;
        float within;
    } cases[] = {{-0.5f, 0, 0.0f},  {0.0f, 0, 0.0f}, {0.25f, 0, 0.75f}, {0.5f, 1, 0.5f},
                 {0.99f, 2, 0.97f}, {1.0f, 3, 1.0f}, {7.0f, 3, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        ssize_t index = -1;
        float within = -1.0f;
        splineSegmentAt(c.time, 4, 1.0f / 3.0f, &index, &within);
        EXPECT_EQ(index, c.index);
        EXPECT_NEAR(within, c.within, 1e-4f);
    }
}

}  // namespace
