// Amount texts: grouped digits, capital numerals and the short form, with the exact bytes the scripts
// receive.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <limits>

#include "NumberFormat.h"
#include "hex.h"

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// The C library's converter, independent of the formatter's own small table.
std::string Cp936(const std::string& utf8) {
    iconv_t cd = iconv_open("GBK", "UTF-8");
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
    std::string in = utf8;
    std::string out(in.size() * 2 + 1, '\0');
    char* inPtr = in.data();
    char* outPtr = out.data();
    size_t inLeft = in.size();
    size_t outLeft = out.size();
    EXPECT_NE(iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft), static_cast<size_t>(-1)) << utf8;
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}

TEST(NumberFormat, GroupedDigitsPutACommaBeforeEveryThreeDigits) {
    struct Case {
        int64_t value;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {-1000, "-1,000"},
        {-999, "-999"},
        {1234567, "1,234,567"},
        {100000, "100,000"},
        {kMax, "9,223,372,036,854,775,807"},
        {kMin, "-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatNumberGrouped(c.value), c.text) << c.value;
    }
    EXPECT_EQ(FormatNumberGrouped(-1234, "$"), "$-1,234");
}

TEST(NumberFormat, CapitalNumeralsAreCodePage936AndDropTheSign) {
    struct Case {
        int64_t value;
        const char* utf8;
    };
    const Case cases[] = {
        {0, ""},
        {1, "壹"},
        {10, "壹拾"},
        {25, "贰拾伍"},
        {-25, "贰拾伍"},
        {101, "壹佰零壹"},
        {10001, "壹万零壹"},
        {120050, "壹拾贰万零伍拾"},
        {1000000, "壹佰万"},
        {100000000, "壹亿"},
        {100010000, "壹亿零壹万"},
        {123456789, "壹亿贰仟叁佰肆拾伍万陆仟柒佰捌拾玖"},
        // From 10^12 the old reading is kept: no group unit past the hundred millions.
        {1000000000000, "壹亿"},
        {kMax, "玖佰贰拾贰叁仟叁佰柒拾贰零叁佰陆拾捌亿伍仟肆佰柒拾柒万伍仟捌佰零柒"},
        {kMin, "玖佰贰拾贰叁仟叁佰柒拾贰零叁佰陆拾捌亿伍仟肆佰柒拾柒万伍仟捌佰零捌"},
    };
    for (const Case& c : cases) {
        const std::string text = NumberToChineseUpper(c.value);
        EXPECT_EQ(ToHex(text), ToHex(Cp936(c.utf8))) << c.value << " " << c.utf8;
    }
}

TEST(NumberFormat, ShortFormUsesExactQuotientsOrTwoSinglePrecisionDecimals) {
    // Expected texts from a Python model that rounds through 32-bit floats like the game always has.
    struct Case {
        int64_t value;
        const char* utf8;
    };
    const Case cases[] = {
        {0, "0"},
        {-1, "-1"},
        {9999, "9999"},
        {10000, "1万"},
        {10001, "1.00万"},
        {12345, "1.23万"},
        {20000, "2万"},
        {-30000, "-3万"},
        {10050, "1.00万"},  // 1.005 is 1.00499999... in single precision
        {12350, "1.24万"},
        {19995, "2.00万"},
        {99999999, "10000.00万"},  // the value itself rounds up to 10^8 as a float
        {100000000, "1亿"},
        {150000000, "1.50亿"},
        {-150000001, "-1.50亿"},
        {123456789012, "1234.57亿"},
        {kMax, "92233719808.00亿"},
        {kMin, "-92233719808.00亿"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToHex(FormatNumberAround(c.value)), ToHex(Cp936(c.utf8))) << c.value << " " << c.utf8;
    }
}

}  // namespace
