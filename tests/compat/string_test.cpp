// CCString: numeric readings, comparisons, creation from data and files, errors.
#include "CompatFixture.h"

#include <fstream>

namespace {

// Each expected string is the six readings in the order noted on the field, joined by single
// spaces, for example "-1" reads as 4294967295 unsigned, and "99999999999" gives 2147483647 as
// int, 1215752191 unsigned (99999999999 minus 23 times 4294967296), and 99999997952 as the nearest
// float.
TEST_F(CompatTest, StringReadsNumbersFromItsText) {
    struct Case {
        const char* text;
        const char* values;  // int uint float double bool length
    };
    // Both "0" and "false" read as false while "12abc" reads 12 from its leading digits and still
    // counts 5 characters, so boolValue is not true merely because the text is non-empty.
    const Case cases[] = {
        {"42", "42 42 42 42 true 2"},
        {"3.25", "3 3 3.25 3.25 true 4"},
        {"-1", "-1 4294967295 -1 -1 true 2"},
        {"", "0 0 0 0 false 0"},
        {"0", "0 0 0 0 false 1"},
        {"false", "0 0 0 0 false 5"},
        {"99999999999", "2147483647 1215752191 99999997952 99999999999 true 11"},
        {"12abc", "12 12 12 12 true 5"},
    };
    // The helper is defined once per test so each case is a single expression whose result eval
    // returns as text.
    run(R"(function values(s)
             return table.concat({s:intValue(), s:uintValue(), s:floatValue(), s:doubleValue(),
                                  tostring(s:boolValue()), s:length()}, " ")
           end)");
    // The case text is spliced between single quotes, so it must not itself contain a quote.
    for (const Case& c : cases)
        EXPECT_EQ(eval(std::string("values(CCString:create('") + c.text + "'))"), c.values) << c.text;
}

// compare gives a sign, not a fixed value: "42" is below "5" and above "1", as in a
// character-by-character ordering, and a nil argument compares as greater than zero.
TEST_F(CompatTest, StringComparesAndTestsEquality) {
    run("s = CCString:create('42')");
    EXPECT_EQ(eval("tolua.type(s)"), "CCString");
    EXPECT_EQ(eval("s:getCString()"), "42");
    EXPECT_EQ(eval("s:compare('42')"), "0");
    EXPECT_EQ(eval("s:compare('5') < 0 and s:compare('1') > 0"), "true");
    EXPECT_EQ(eval("s:compare(nil) > 0"), "true");
    EXPECT_EQ(eval("s:isEqual(CCString:create('42'))"), "true");
    EXPECT_EQ(eval("s:isEqual(CCString:create('43'))"), "false");
    EXPECT_EQ(eval("s:isEqual(nil)"), "false");
    EXPECT_EQ(eval("s:isEqual(n1)"), "false");
    // create accepts a number and a nil as well as a string; the nil gives an empty string of
    // length 0.
    EXPECT_EQ(eval("CCString:create(7):intValue()"), "7");
    EXPECT_EQ(eval("CCString:create(nil):length()"), "0");
    // Dropping the global leaves no CCString reachable from the script once the test ends.
    run("s = nil");
}

// The requested length is capped at the data's real size, so 100 or 2^40 on "hi" give 2, while -1,
// NaN or a nil source give an empty string.
TEST_F(CompatTest, StringFromDataNeverReadsPastTheData) {
    struct Case {
        const char* call;
        const char* text;
        const char* length;
    };
    const Case cases[] = {
        {"CCString:createWithData('hello', 3)", "hel", "3"},
        {"CCString:createWithData('hi', 100)", "hi", "2"},
        {"CCString:createWithData('hi', 2^40)", "hi", "2"},
        {"CCString:createWithData('hi', -1)", "", "0"},
        {"CCString:createWithData('hi', 0/0)", "", "0"},
        {"CCString:createWithData(nil, 4)", "", "0"},
        {"CCString:createWithData('a\\0b', 3)", "a", "3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(eval(std::string(c.call) + ":getCString()"), c.text) << c.call;
        EXPECT_EQ(eval(std::string(c.call) + ":length()"), c.length) << c.call;
    }
}

TEST_F(CompatTest, StringReadsAFileAndGivesNilForAMissingOne) {
    std::string path = std::string(HALVORA_BINARY_DIR) + "/compat_string.txt";
    // The temporary stream is destroyed at the end of this statement, so the file is flushed and
    // closed before the script reads it.
    std::ofstream(path) << "17 apples";
    EXPECT_EQ(eval("CCString:createWithContentsOfFile('" + path + "'):intValue()"), "17");
    // A missing file and a nil path both give nil instead of raising an error.
    EXPECT_EQ(eval("CCString:createWithContentsOfFile('/nonexistent/file.txt')"), "nil");
    EXPECT_EQ(eval("CCString:createWithContentsOfFile(nil)"), "nil");
}

TEST_F(CompatTest, StringRefusesWrongArgumentsAndDeadReceivers) {
    struct Case {
        const char* code;
        const char* message;
    };
    // Argument mistakes report "error in function", while a nil receiver reports "invalid 'self'",
    // so the two message forms are kept apart per case.
    const Case cases[] = {
        {"CCString:create({})", "error in function 'create'."},
        {"CCString:create('a', 'b')", "error in function 'create'."},
        {"CCString:createWithData('a')", "error in function 'createWithData'."},
        {"CCString:create('a'):intValue(1)", "error in function 'intValue'."},
        {"CCString:create('a'):compare({})", "error in function 'compare'."},
        {"CCString:create('a'):isEqual(5)", "error in function 'isEqual'."},
        {"CCString.intValue(n1)", "error in function 'intValue'."},
        {"CCString.intValue(nil)", "invalid 'self' in function 'intValue'"},
        {"CCString.isEqual(nil, nil)", "invalid 'self' in function 'isEqual'"},
    };
    for (const Case& c : cases)
        EXPECT_NE(errorOf(c.code).find(c.message), std::string::npos) << c.code << ": " << errorOf(c.code);
}

}  // namespace
