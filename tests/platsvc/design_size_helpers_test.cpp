// The small helpers beside the enciphered user-default strings: ratios, design sizes, ticks, wide strings,
// local time and the user-default wrappers.
#include "DesignSizeHelpers.h"
#include "EncryptedUserDefault.h"
#include "TimeAndTextHelpers.h"
#include "UserDefaultWrappers.h"

#include "base/UserDefault.h"
#include "platform/FileUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <unistd.h>

namespace {

// The expected values fit the quotient of the two aspect ratios a/b and c/d, taken whichever way
// round is at least 1. For 100×100 against 50×200 the aspects are 1 and 0.25, which gives 4. A
// zero, negative, infinite or NaN side gives 1.
TEST(DesignSizeHelpers, RatiosAndScaledDesignSizes) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float a, b, c, d;
        float ratio;
    } cases[] = {
        {1280, 720, 1280, 720, 1.0f},
        // Either side may be the larger; the result is never below 1.
        {1280, 720, 1280, 960, 960.0f / 720.0f},
        {1280, 720, 1920, 720, 1.5f},
        {100, 100, 50, 200, 4.0f},
        // A size of nothing, a negative or a non-number has no ratio.
        {0, 720, 1280, 720, 1.0f},
        {1280, 720, 0, 0, 1.0f},
        {1280, 720, -1280, 720, 1.0f},
        {1280, 720, inf, 720, 1.0f},
        {1280, std::nanf(""), 1280, 720, 1.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(GetSizeRatio(c.a, c.b, c.c, c.d), c.ratio)
            << c.a << " " << c.b << " " << c.c << " " << c.d;

    // The height is kept and the width becomes 1280 × 960 / 720 ≈ 1706.67, so the result keeps the
    // 1280×720 design aspect.
    const cocos2d::Size scaled = ScaleDesignSize(cocos2d::Size(1280, 960));
    EXPECT_FLOAT_EQ(scaled.width, 1280.0f * 960.0f / 720.0f);
    EXPECT_FLOAT_EQ(scaled.height, 960.0f);
    // Without a view: the design size itself.
    EXPECT_EQ(GetScaledDesignSize().width, 1280.0f);
    EXPECT_EQ(GetScaledDesignSize().height, 720.0f);
    EXPECT_EQ(GetDesignWidth(), 1280);
    EXPECT_EQ(GetDesignHeight(), 720);
    // The portrait pair is the design size with its sides swapped.
    EXPECT_EQ(GetPortraitDesignWidth(), 720);
    EXPECT_EQ(GetPortraitDesignHeight(), 1280);
    EXPECT_EQ(GetDefaultFontSize(), 24);
}

// TicksToSeconds divides by 10,000,000 and truncates: 19,999,999 gives 1, and the largest uint64
// gives 1,844,674,407,370 without overflow.
TEST(TimeAndTextHelpers, TicksWideStringsAndLocalTime) {
    const struct {
        std::uint64_t ticks;
        std::uint64_t seconds;
    } ticks[] = {
        {0, 0},
        {9'999'999, 0},
        {10'000'000, 1},
        {19'999'999, 1},
        {116'444'736'000'000'000ull, 11'644'473'600ull},
        {std::numeric_limits<std::uint64_t>::max(), 1'844'674'407'370ull},
    };
    for (const auto& t : ticks)
        EXPECT_EQ(TicksToSeconds(t.ticks), t.seconds) << t.ticks;

    // A null pointer gives 0 instead of being read. The count is in wide characters, so two CJK
    // characters and "ab" make 4.
    EXPECT_EQ(WideStringLength(nullptr), 0u);
    EXPECT_EQ(WideStringLength(L""), 0u);
    EXPECT_EQ(WideStringLength(L"中文ab"), 4u);

    const std::time_t moment = 1'700'000'000;
    std::tm local = GetLocalTime(moment);
    // mktime reads its argument as local time, so the round trip only matches if GetLocalTime
    // broke the moment down in local time.
    EXPECT_EQ(std::mktime(&local), moment);
}

TEST(UserDefaultWrappers, EachKindReachesTheStoreUnderItsKey) {
    // The folder is named after the process id, so concurrent runs do not share one store.
    const std::string folder =
        std::string(HALVORA_BINARY_DIR) + "/testhome/wrappers-" + std::to_string(::getpid()) + "/";
    cocos2d::FileUtils::getInstance()->createDirectory(folder);
    cocos2d::FileUtils::getInstance()->setWritablePath(folder);
    // Destroying the instance first means the next getInstance starts a store after the writable
    // path has changed.
    cocos2d::UserDefault::destroyInstance();
    cocos2d::UserDefault* store = cocos2d::UserDefault::getInstance();

    // Values written through the wrappers are read back both straight from the store and through
    // the Get wrappers.
    SetBoolForKey("b", true);
    SetIntegerForKey("i", -7);
    SetFloatForKey("f", 0.25f);
    SetDoubleForKey("d", 1.0 / 3.0);
    SetStringForKey("s", "中文");
    EXPECT_TRUE(store->getBoolForKey("b"));
    EXPECT_EQ(store->getIntegerForKey("i"), -7);
    EXPECT_FLOAT_EQ(store->getFloatForKey("f"), 0.25f);
    EXPECT_DOUBLE_EQ(store->getDoubleForKey("d"), 1.0 / 3.0);
    EXPECT_EQ(store->getStringForKey("s"), "中文");
    EXPECT_TRUE(GetBoolForKey("b"));
    EXPECT_EQ(GetIntegerForKey("i"), -7);
    EXPECT_FLOAT_EQ(GetFloatForKey("f"), 0.25f);
    EXPECT_DOUBLE_EQ(GetDoubleForKey("d"), 1.0 / 3.0);
    EXPECT_EQ(GetStringForKey("s"), "中文");
    // Missing keys give the defaults asked for.
    EXPECT_EQ(GetIntegerForKey("none", 5), 5);
    EXPECT_EQ(GetStringForKey("none", "dflt"), "dflt");

    // The store is destroyed before its folder is removed; then the writable path is reset.
    cocos2d::UserDefault::destroyInstance();
    cocos2d::FileUtils::getInstance()->removeDirectory(folder);
    cocos2d::FileUtils::getInstance()->setWritablePath("");
}

}  // namespace
