// The depict-line grammar, type names, the alignment rules, the custom alignment look-up and the OLE dates.
#include "CppLua/BufAndTable.h"
#include "CppLua/ByteAlignment.h"
#include "CppLua/DepictCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Expected parse of the first field in text. dims lists the bracketed sizes in order, and hasNext
// says whether a line feed followed the field's line.
struct LineCase {
    const char* text;
    const char* type;
    const char* name;
    std::vector<int> dims;
    bool hasNext;
};

TEST(DepictLine, ReadsTypeNameAndDimensionsOfOneLine) {
    // The rows show the limits: digits inside one bracket join across blanks (1 2 gives 12), only
    // ten dimensions are kept out of twelve, an oversized count saturates at 65535, empty brackets
    // give 0, and parsing stops at the first character after a bracket that is not an opening
    // bracket.
    const LineCase cases[] = {
        {"int nScore [2][3] anything\nbyte b", "int", "nScore", {2, 3}, true},
        {"int n[10\nbyte b", "int", "n", {}, true},  // an unclosed bracket adds no dimension
        {"  -- comment\n// another\n\t word  w", "word", "w", {}, false},
        {"int a[ 1 2 ] [3]", "int", "a", {12, 3}, false},
        {"int a[1][2][3][4][5][6][7][8][9][10][11][12]\n", "int", "a", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, true},
        {"int a[1000000000]", "int", "a", {65535}, false},  // saturated; loops stop at the data's end
        {"char s[]\n", "char", "s", {0}, true},
        {"Proto.User_1 u\r\n", "Proto.User_1", "u", {}, true},
        {"int\n\n  a\n", "int", "a", {}, true},  // the names may sit on different lines
        {"int a[3]x[4]\n", "int", "a", {3}, true},
        {"int a", "int", "a", {}, false},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.text);
        const DepictLine line = ParseDepictLine(c.text, 0);
        EXPECT_EQ(line.typeName, c.type);
        EXPECT_EQ(line.fieldName, c.name);
        // dimCount bounds the valid entries of dims, so only that many are compared.
        EXPECT_EQ(std::vector<int>(line.dims, line.dims + line.dimCount), c.dims);
        EXPECT_EQ(line.hasNext, c.hasNext);
        EXPECT_FALSE(line.tooLong);
    }
}

TEST(DepictLine, BlankAndCommentTailsEndTheText) {
    // None of these holds a field: empty text, blanks, comment lines starting with -- or //, a
    // type with no name, and a line starting with #.
    for (const char* text : {"", "   \n\n", "-- only a comment", "-- one\n// two\n", "int\n", "#int a\n"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(ParseDepictLine(text, 0).ends());
    }
}

TEST(DepictLine, LastLineWithoutLineFeedStillYieldsItsField) {
    // The comment line between the two fields is skipped, and the final line is read even though
    // no line feed ends it.
    const auto parsed = ParseDepict("int a\n-- note\nword b");
    ASSERT_EQ(parsed->fields.size(), 2u);
    EXPECT_EQ(parsed->fields[1].fieldName, "b");
    EXPECT_EQ(ParseDepict("int a\nword b\n-- tail without line feed")->fields.size(), 2u);
    // The text ends at a zero byte, as a C string would.
    EXPECT_EQ(ParseDepict(std::string("int a\n\0word b\n", 14))->fields.size(), 1u);
}

TEST(DepictLine, OverlongIdentifiersAreRefused) {
    // 31 characters for a type and 63 for a field name are the longest accepted; one more sets
    // tooLong.
    const std::string type31(31, 't'), type32(32, 't'), name63(63, 'n'), name64(64, 'n');
    EXPECT_FALSE(ParseDepictLine(type31 + " " + name63, 0).tooLong);
    EXPECT_TRUE(ParseDepictLine(type32 + " a", 0).tooLong);
    EXPECT_TRUE(ParseDepictLine("int " + name64, 0).tooLong);
}

TEST(DepictLine, NextLineStopsAtTheTextEnd) {
    // NextLine returns the index just after the next line feed, or the text length when there is
    // none. A start past the end is clamped to that length, 4.
    EXPECT_EQ(NextLine("ab\ncd", 0), 3u);
    EXPECT_EQ(NextLine("abcd", 1), 4u);
    EXPECT_EQ(NextLine("abcd", 9), 4u);
}

// Only the exact spelling bool maps to Boolean. Boolean, TCHAR, Long and the other builtins match
// in any case, while int32 and any dotted name count as custom.
TEST(TypeNames, BoolOnlyInLowerCaseOtherBuiltinsInAnyCase) {
    const struct {
        const char* name;
        FieldType type;
    } cases[] = {
        {"bool", FieldType::Boolean},    {"BOOL", FieldType::Custom},      {"Bool", FieldType::Custom},
        {"Boolean", FieldType::Boolean}, {"BYTE", FieldType::Byte},        {"TCHAR", FieldType::Byte},
        {"WORD", FieldType::Word},       {"DWORD", FieldType::Dword},      {"Long", FieldType::Dword},
        {"Int64", FieldType::Int64},     {"__INT64", FieldType::Int64},    {"LongLong", FieldType::Int64},
        {"DATE", FieldType::Date},       {"Float", FieldType::Float},      {"double", FieldType::Double},
        {"int32", FieldType::Custom},    {"Proto.int", FieldType::Custom},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClassifyTypeName(c.name), c.type) << c.name;
    }
}

// Worked rows: with pack 4, curpos 6 and alignment 8, the multiple of 4 below 6 is 4, and 4 plus 8
// gives 12 rather than 8. With pack 16, curpos 24 and alignment 12, 24 is already a multiple of
// 12, so it stays. A pack of 1 or less never moves the position. A fresh state each time means
// maxalignment equals a.
TEST(Alignment, FieldLandsOnTheMultipleBelowPlusItsAlignment) {
    const struct {
        int pack;
        std::int64_t curpos;
        int a;
        std::int64_t expected;
    } cases[] = {
        {8, 1, 4, 4}, {8, 9, 8, 16},   {8, 4, 4, 4},     {4, 6, 8, 12},  // not 8: wire records rely on it
        {2, 3, 4, 6},                                                    // not 4
        {1, 3, 8, 3}, {0, 3, 4, 3},    {-5, 3, 4, 3},    {8, 5, 64, 64},
        {3, 4, 4, 7}, {16, 5, 12, 12}, {16, 24, 12, 24},  // alignments that are no power of two
    };
    for (const auto& c : cases) {
        ByteAlignState bali;
        bali.pack = c.pack;
        bali.curpos = c.curpos;
        EXPECT_EQ(AlignField(bali, c.a), c.expected) << c.pack << " " << c.curpos << " " << c.a;
        EXPECT_EQ(bali.maxalignment, c.a);
    }
    // The record end follows the same rule, using the largest alignment seen as the step.
    ByteAlignState end;
    end.curpos = 13;
    end.maxalignment = 4;
    EXPECT_EQ(AlignRecordEnd(end), 16);
    end.pack = 2;
    end.curpos = 13;
    EXPECT_EQ(AlignRecordEnd(end), 16);  // 12 + 4
    end.pack = 8;
    end.curpos = 13;
    end.maxalignment = 6;
    EXPECT_EQ(AlignRecordEnd(end), 18);  // 12 + 6
}

// The line needs an '=' but no leading --, and blanks or a tab may follow it. Negative values are
// kept as given, anything that is not a number gives 0, and values are capped at 64, even one too
// large for any integer. Only the line spelled MaxAlignment counts, so the lowercase line is
// passed over.
TEST(Alignment, CustomAlignmentComesFromTheMaxAlignmentLine) {
    const struct {
        const char* depict;
        int expected;
    } cases[] = {
        {"-- MaxAlignment = 4\nint a\n", 4},
        {"int a\n", 0},
        {"-- MaxAlignment 4\n", 0},  // no '='
        {"MaxAlignment=\t-3", -3},
        {"MaxAlignment = x", 0},
        {"-- MaxAlignment = 1000", 64},
        {"-- MaxAlignment = 99999999999999999999999", 64},
        {"-- maxalignment = 4\n-- MaxAlignment = 2", 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MyGetAlignmentFromDepict(c.depict), c.expected) << c.depict;
    }
}

// 25569.0 maps to second 0, and every half day is 43200 seconds. Fractions are cut toward zero,
// NaN gives 0, and values out of range, infinity included, saturate at the int64 limits.
TEST(OleDate, ConvertsBothWaysAndSaturates) {
    EXPECT_EQ(OleDateToUnixTime(25569.5), 43200);
    EXPECT_EQ(OleDateToUnixTime(25569.0), 0);
    EXPECT_EQ(OleDateToUnixTime(25568.75), -21599);  // -21600 + 0.5, cut toward zero
    EXPECT_EQ(OleDateToUnixTime(std::nan("")), 0);
    EXPECT_EQ(OleDateToUnixTime(1e300), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(OleDateToUnixTime(-1e300), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(OleDateToUnixTime(INFINITY), std::numeric_limits<std::int64_t>::max());
    EXPECT_DOUBLE_EQ(UnixTimeToOleDate(43200), 25569.5);
    EXPECT_DOUBLE_EQ(UnixTimeToOleDate(-86400), 25568.0);
}

// An unknown code page name, or input bytes that are invalid in the source page, give an empty
// optional instead of a partial text.
TEST(CodePage, ConvertsBetweenNamedCodePages) {
    const auto gbk = ConvertCodePage("UTF-8", "GBK", "\xe4\xb8\xad");  // 中
    ASSERT_TRUE(gbk.has_value());
    EXPECT_EQ(*gbk, "\xd6\xd0");
    EXPECT_EQ(ConvertCodePage("GBK", "UTF-8", *gbk).value_or(""), "\xe4\xb8\xad");
    EXPECT_FALSE(ConvertCodePage("UTF-8", "no-such-code-page", "a").has_value());
    EXPECT_FALSE(ConvertCodePage("UTF-8", "GBK", "\xff").has_value());
}

// The cache is a process-wide singleton, so it is cleared on entry and on exit to keep other tests
// independent. The same text, even from a new std::string, yields the same shared pointer; after
// 1000 distinct texts the size is still within the limit, and the held pointer still reads its
// fields.
TEST(DepictCache, ParsesEachTextOnceAndStaysBounded) {
    DepictCache& cache = DepictCache::getInstance();
    cache.clear();
    const auto first = cache.get("int a\nword b\n");
    EXPECT_EQ(cache.get(std::string("int a\nword b\n")), first);
    for (int i = 0; i < 1000; ++i)
        cache.get("int a" + std::to_string(i));
    EXPECT_LE(cache.size(), marshal::kDepictCacheEntries);
    EXPECT_EQ(first->fields.size(), 2u);  // still valid while held
    cache.clear();
}

}  // namespace
