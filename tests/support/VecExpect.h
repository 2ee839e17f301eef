// Comparing engine vectors in tests, component by component within a tolerance.
#pragma once

#include "math/Vec3.h"

#include <gtest/gtest.h>

constexpr float kPi = 3.14159265358979f;

inline void expectNear(const cocos2d::Vec3& actual, const cocos2d::Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
