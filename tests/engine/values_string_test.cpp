// __String readings and creators, boxes, formatting, and the strict UTF-8/UTF-16 conversions.
#include "base/AutoreleasePool.h"
#include "base/CCArray.h"
#include "base/CCString.h"
#include "base/CCValueTypes.h"
#include "base/StringUtils.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace cocos2d;

namespace {
class Strings : public ::testing::Test {
protected:
    // Draining the pool after each test releases the autoreleased __String objects that the create
    // functions return.
    void TearDown() override { PoolManager::getInstance()->drain(); }
};
}  // namespace

TEST_F(Strings, NumericAndBooleanReadingsOfTheText) {
    struct Case {
        const char* text;
        int i;
        unsigned u;
        double d;
        bool b;
    };
    // "-1" reads as 4294967295 unsigned, which is -1 modulo 2^32. "99999999999" saturates to
    // 2147483647 as an int but wraps as an unsigned: 99999999999 - 23 * 4294967296 = 1215752191.
    // Only "", "0" and "false" read as false; "abc" reads as true.
    const Case cases[] = {
        {"42", 42, 42u, 42.0, true},
        {"-1", -1, 4294967295u, -1.0, true},
        {"3.9", 3, 3u, 3.9, true},
        {"  12abc", 12, 12u, 12.0, true},
        {"abc", 0, 0u, 0.0, true},
        {"", 0, 0u, 0.0, false},
        {"0", 0, 0u, 0.0, false},
        {"false", 0, 0u, 0.0, false},
        {"99999999999", 2147483647, 1215752191u, 99999999999.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        __String* s = __String::create(c.text);
        EXPECT_EQ(s->intValue(), c.i);
        EXPECT_EQ(s->uintValue(), c.u);
        EXPECT_DOUBLE_EQ(s->doubleValue(), c.d);
        // floatValue is checked against the double result narrowed to float, so rounding to float
        // is the only difference allowed.
        EXPECT_FLOAT_EQ(s->floatValue(), static_cast<float>(c.d));
        EXPECT_EQ(s->boolValue(), c.b);
    }
}

TEST_F(Strings, CreatorsKeepExactBytes) {
    const unsigned char data[] = {'a', 0, 'b', 'c'};
    // Only the first 3 of the 4 bytes are taken, and the NUL among them is kept.
    __String* s = __String::createWithData(data, 3);
    EXPECT_EQ(s->length(), 3u);
    EXPECT_EQ(s->_string, std::string("a\0b", 3));
    // Null data with a non-zero length gives an empty string, not a null object.
    EXPECT_EQ(__String::createWithData(nullptr, 10)->length(), 0u);
    EXPECT_STREQ(__String::createWithFormat("%s-%d", "x", 5)->getCString(), "x-5");

    // Named for this process: test processes run side by side.
    std::string path = ::testing::TempDir() + "values_string_" + std::to_string(::getpid()) + ".txt";
    // The eight bytes written include a NUL, so length 8 shows the file is read in full and not
    // cut at the NUL.
    std::ofstream(path, std::ios::binary) << std::string("line\0two", 8);
    __String* file = __String::createWithContentsOfFile(path);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->length(), 8u);
    std::remove(path.c_str());
    // Once the file is removed the creator returns null, and it does the same for a folder.
    EXPECT_EQ(__String::createWithContentsOfFile(path), nullptr);
    EXPECT_EQ(__String::createWithContentsOfFile(::testing::TempDir()), nullptr);  // a folder
}

// compare against nullptr orders the string after it. isEqual is true only for another __String
// with the same text, and false for an __Integer or nullptr.
TEST_F(Strings, CompareAndEqualityOnlyBetweenStrings) {
    __String* s = __String::create("abc");
    EXPECT_EQ(s->compare("abc"), 0);
    EXPECT_LT(s->compare("abd"), 0);
    EXPECT_GT(s->compare(nullptr), 0);
    EXPECT_TRUE(s->isEqual(__String::create("abc")));
    EXPECT_FALSE(s->isEqual(__String::create("abcd")));
    EXPECT_FALSE(s->isEqual(__Integer::create(3)));
    EXPECT_FALSE(s->isEqual(nullptr));
}

TEST_F(Strings, SplittingKeepsEmptyPieces) {
    // "a,,b," splits into "a", "", "b" and a trailing "", which makes 4 pieces.
    __Array* parts = __String::create("a,,b,")->componentsSeparatedByString(",");
    ASSERT_EQ(parts->count(), 4);
    EXPECT_STREQ(static_cast<__String*>(parts->getObjectAtIndex(1))->getCString(), "");
    EXPECT_STREQ(static_cast<__String*>(parts->getObjectAtIndex(2))->getCString(), "b");
}

TEST(StringUtils, FormatHandlesLongOutput) {
    std::string big(5000, 'q');
    // The result is the 5000 'q's plus the two angle brackets, 5002 bytes, so the output has no
    // fixed-size limit.
    EXPECT_EQ(StringUtils::format("<%s>", big.c_str()).size(), 5002u);
    EXPECT_EQ(StringUtils::toString(12), "12");
}

TEST(StringUtils, Utf8AndUtf16RoundTripWellFormedText) {
    // The texts cover empty input and one-, two-, three- and four-byte UTF-8 sequences.
    const std::string texts[] = {"", "plain", "\xE4\xB8\xAD\xE6\x96\x87", "\xF0\x9F\x98\x80 smile",
                                 "\xC2\xA9"};
    for (const std::string& text : texts) {
        std::u16string wide;
        ASSERT_TRUE(StringUtils::UTF8ToUTF16(text, wide)) << text;
        std::string back;
        ASSERT_TRUE(StringUtils::UTF16ToUTF8(wide, back));
        EXPECT_EQ(back, text);
    }
    std::u16string wide;
    StringUtils::UTF8ToUTF16("\xF0\x9F\x98\x80", wide);
    // U+1F600 lies above U+FFFF, so it becomes the surrogate pair D83D DE00.
    EXPECT_EQ(wide, (std::u16string{0xD83D, 0xDE00}));
}

TEST(StringUtils, BadUtf8IsRefusedAndLeavesTheOutput) {
    const char* bad[] = {
        "\x80",              // lone continuation byte
        "\xC3",              // truncated two-byte sequence
        "ab\xE4\xB8",        // truncated three-byte sequence
        "\xC0\xAF",          // overlong slash
        "\xE0\x80\xAF",      // overlong
        "\xED\xA0\x80",      // encoded surrogate
        "\xF4\x90\x80\x80",  // past U+10FFFF
        "\xFF",              // never valid
        "\xE4\x41\xAD",      // continuation replaced by ASCII
    };
    // Each malformed input must return false and leave "keep" in the output.
    for (const char* text : bad) {
        std::u16string out = u"keep";
        EXPECT_FALSE(StringUtils::UTF8ToUTF16(text, out)) << testing::PrintToString(text);
        EXPECT_EQ(out, u"keep");
    }
    EXPECT_EQ(StringUtils::getCharacterCountInUTF8String("\xE4\xB8\xAD"
                                                         "a"),
              2);
    // A truncated sequence makes the count -1; a valid string counts characters, so three bytes
    // plus "a" gives 2.
    EXPECT_EQ(StringUtils::getCharacterCountInUTF8String("\xC3"), -1);
}

TEST(StringUtils, UnpairedSurrogatesAreRefused) {
    // The cases are a lone high surrogate, a lone low one, a high surrogate followed by a plain
    // unit, and the pair in reversed order.
    const std::u16string bad[] = {std::u16string{0xD800}, std::u16string{0xDC00, u'a'},
                                  std::u16string{u'a', 0xD83D, u'b'}, std::u16string{0xDE00, 0xD83D}};
    for (const std::u16string& text : bad) {
        std::string out = "keep";
        EXPECT_FALSE(StringUtils::UTF16ToUTF8(text, out));
        EXPECT_EQ(out, "keep");
    }
}

// The text is 7 bytes: "a", three bytes of han, two stray 0x80 bytes and "b". Stray bytes start no
// character, so there are 3 character starts, and the first 2 characters take the stray run along
// with han.
TEST(StringUtils, LenientWalksTakeStrayBytesAsCharactersAndCutOnBoundaries) {
    const std::string han = "\xE4\xB8\xAD";                 // one character, three bytes
    const std::string text = "a" + han + "\x80\x80" + "b";  // two stray continuation bytes before "b"
    EXPECT_EQ(StringUtils::countCharacterStarts(text), 3u);
    EXPECT_EQ(StringUtils::firstCharacters(text, 2), "a" + han + "\x80\x80");
    EXPECT_EQ(StringUtils::firstCharacters(text, 0), "");
    EXPECT_EQ(StringUtils::firstCharacters(text, 9), text);
    std::string shorter = "a" + han + "\x80\x80";
    StringUtils::removeLastCharacter(shorter);
    // The strays belong to han, so removing the last character drops all five bytes after "a".
    EXPECT_EQ(shorter, "a") << "the stray run goes with the character it follows";
    std::string stray = "\x80\x80";
    StringUtils::removeLastCharacter(stray);
    EXPECT_EQ(stray, "");

    // A cut never ends inside a character, nor inside the stray run that follows one.
    struct Cut {
        // Limits 1 to 5 fall inside han or inside the stray run after it, so the cut stays at 1.
        // At 6 the run is complete, and 7 includes "b".
        size_t limit, length;
    } cuts[] = {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 6}, {7, 7}, {99, 7}};
    for (const Cut& c : cuts)
        EXPECT_EQ(StringUtils::wholeCharacterPrefix(text, c.limit), c.length) << "limit " << c.limit;

    std::string out;
    // A surrogate code point and one past U+10FFFF are refused. U+1F600 appends its four UTF-8
    // bytes.
    EXPECT_FALSE(StringUtils::appendUTF8(0xD800, out));
    EXPECT_FALSE(StringUtils::appendUTF8(0x110000, out));
    EXPECT_TRUE(StringUtils::appendUTF8(0x1F600, out));
    EXPECT_EQ(out, "\xF0\x9F\x98\x80");
}
