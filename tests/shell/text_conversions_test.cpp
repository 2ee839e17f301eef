// Text helpers: tag values and the copy up to a dot.
#include "TextConversions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The capacity counts a terminator: 128 keeps 127 characters of a 200-character value, and
// capacities of 1 and 0 keep none, though the tag is still found.
TEST(TextConversionsTest, TagValueLiesBetweenTheTagsAndIsCutToTheCapacity) {
    const std::string longValue(200, 'v');
    const std::string longTag(200, 't');
    struct Case {
        std::string text;
        std::string tag;
        size_t capacity;
        bool found;
        std::string value;
        std::string rest;
    } cases[] = {
        {"<wxappid>abc</wxappid>tail", "wxappid", 128, true, "abc", "tail"},
        {"<wxappid>abc", "wxappid", 128, false, "", ""},
        {"abc</wxappid>", "wxappid", 128, false, "", ""},
        {"</wxappid>x<wxappid>y</wxappid>", "wxappid", 128, true, "y", ""},
        {"<wxappid></wxappid>", "wxappid", 128, true, "", ""},
        {"<wxappid>" + longValue + "</wxappid>", "wxappid", 128, true, longValue.substr(0, 127), ""},
        {"<wxappid>abc</wxappid>", "wxappid", 1, true, "", ""},
        {"<wxappid>abc</wxappid>", "wxappid", 0, true, "", ""},
        {"<a>1</a><a>2</a>", "a", 128, true, "1", "<a>2</a>"},
        {"<" + longTag + ">x</" + longTag + ">", longTag, 128, true, "x", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        std::string out = "stale";
        // length carries the capacity in and the stored value's length out.
        size_t length = c.capacity;
        const char* after = GetTagValue(c.text.c_str(), c.tag.c_str(), out, length);
        EXPECT_EQ(c.found, after != nullptr);
        EXPECT_EQ(c.value, out);
        EXPECT_EQ(c.value.size(), length);
        if (after) {
            EXPECT_EQ(c.rest, after);
        }
    }
    std::string out = "stale";
    size_t length = 128;
    // Null text returns null and still clears the output.
    EXPECT_EQ(nullptr, GetTagValue(nullptr, "wxappid", out, length));
    EXPECT_EQ("", out);
}

TEST(TextConversionsTest, CopyUpToTheFirstDotGivesTheBytesCopied) {
    const struct {
        std::string text;
        std::string copied;
    } cases[] = {
        {"Halvora.v2.zip", "Halvora"},
        {"Halvora", "Halvora"},
        {".hidden", ""},
        {"", ""},
        {"a.", "a"},
        {std::string("x\0y.z", 5), std::string("x\0y", 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string out = "stale";
        // The return value counts the bytes copied, for example 0 for ".hidden" and 1 for "a.".
        EXPECT_EQ(CopyUpToFirstDot(c.text, out), c.copied.size());
        EXPECT_EQ(out, c.copied);
    }
}

}  // namespace
