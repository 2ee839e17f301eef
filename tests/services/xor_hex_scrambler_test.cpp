// The hex XOR scrambler: what it encodes decodes to the same bytes, never looks the same twice, and every
// input that is not its form (or an empty or too long text) is refused.
#include "DataCenter/XorHexScrambler.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A form written as blank-separated groups, the blanks taken out.
std::string groups(const std::string& spaced) {
    std::string out;
    for (char c : spaced)
        if (c != ' ') out += c;
    return out;
}

TEST(XorHexScrambler, EveryTextComesBackWholeFromItsScrambledForm) {
    std::string binary;
    for (int i = 0; i < 256; ++i)
        binary += static_cast<char>(i);
    const std::string texts[] = {
        "a",
        "abcdef",   // length bytes and text fill one block of eight groups exactly
        "abcdefg",  // one byte more takes a second block
        "分享到微信", binary, std::string(65535, 'z'),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 16));
        std::string scrambled, again, back;
        ASSERT_TRUE(XorHexEncode(text, scrambled));
        EXPECT_EQ(scrambled.size() % 32, 0u);
        EXPECT_GE(scrambled.size(), (text.size() + 2) * 4);
        EXPECT_LT(scrambled.size(), (text.size() + 2 + 8) * 4);
        EXPECT_EQ(scrambled.find_first_not_of("0123456789ABCDEF"), std::string::npos);
        ASSERT_TRUE(XorHexDecode(scrambled, back));
        EXPECT_EQ(back, text);
        // Fresh pad bytes each time.
        ASSERT_TRUE(XorHexEncode(text, again));
        EXPECT_NE(again, scrambled);
    }
}

TEST(XorHexScrambler, AHandWrittenFormDecodes) {
    // Groups of pad byte and byte XOR pad: the length 0x0003, then "abc", then three fill bytes.
    const std::string form = groups("1212 3437 FF9E 0163 80E3 AB12 0000 FFFF");
    std::string text;
    ASSERT_TRUE(XorHexDecode(form, text));
    EXPECT_EQ(text, "abc");
}

TEST(XorHexScrambler, WhatIsNoTextOrNoScrambledFormIsRefused) {
    std::string out = "stale";
    EXPECT_FALSE(XorHexEncode("", out));
    EXPECT_EQ(out, "");
    out = "stale";
    EXPECT_FALSE(XorHexEncode(std::string(65536, 'z'), out));
    EXPECT_EQ(out, "");

    std::string valid;
    ASSERT_TRUE(XorHexEncode("abc", valid));
    const std::string forms[] = {
        "",
        "ABC",
        valid.substr(0, valid.size() - 4),                  // a group cut off
        valid + "00000000000000000000000000000000",         // a block too many for its length
        groups("0000 0000 0061 0062 0063 0000 0000 0000"),  // length 0
        groups("0000 00FF 0061 0062 0063 0000 0000 0000"),  // 255 bytes claimed in one block
        groups("1212 3437 FF9E 0163 80E3 AB12 0000 FFFG"),  // not a hexadecimal digit
        groups("1212 3437 FF9E 0163 80E3 AB12 0000 FF-F"),
    };
    for (const std::string& form : forms) {
        SCOPED_TRACE(form);
        out = "stale";
        EXPECT_FALSE(XorHexDecode(form, out));
        EXPECT_EQ(out, "");
    }
}

}  // namespace
