// Lua numbers made narrower for the engine: a value out of the target's range gives its nearest bound, never
// the undefined conversion (which UndefinedBehaviorSanitizer would stop on, and which differs by machine).
#include "BindingSupport.h"
#include "LuaNumbers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>

TEST(NarrowNumbers, OutOfRangeValuesGiveTheNearestBound) {
    const float largest = FLT_MAX;
    EXPECT_EQ(luacore::saturatingFloat(1e300), largest);
    EXPECT_EQ(luacore::saturatingFloat(-1e300), -largest);
    EXPECT_EQ(luacore::saturatingFloat(0.5), 0.5f);
    EXPECT_TRUE(std::isinf(luacore::saturatingFloat(HUGE_VAL)));
    EXPECT_TRUE(std::isnan(luacore::saturatingFloat(NAN)));

    const struct {
        double in;
        std::uint8_t byte;
    } bytes[] = {{300, 255}, {-5, 0}, {128.9, 128}, {NAN, 0}, {HUGE_VAL, 255}};
    for (const auto& row : bytes)
        EXPECT_EQ(bindings::numberAs<std::uint8_t>(row.in), row.byte) << row.in;
    EXPECT_EQ(bindings::numberAs<float>(1e40), largest);
}
