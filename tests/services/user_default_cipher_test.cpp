// The stored form of enciphered user-default strings, and reading it back only with the same extra text.
#include <gtest/gtest.h>

#include <cctype>

#include "UserDefaultCipher.h"
#include "hex.h"

namespace {

// A record whose szIMEI field holds "ABCD", and a mask of our own (the program's comes from the settings
// file).
const std::array<uint8_t, 16> kRecordAtImei = {'A', 'B', 'C', 'D'};
const std::array<uint8_t, 16> kMask = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                                       0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};

UserDefaultKeyMaterial KeyFor(std::string_view extra) {
    return BuildUserDefaultKey(kRecordAtImei, kMask, extra);
}

TEST(UserDefaultCipher, StoredFormIsZeroPaddedDesCbcInLowerCaseHex) {
    // Answers from the openssl command line: key = IV = the first 8 bytes of record ^ mask ^ extra, the value
    // padded with zero bytes to whole blocks. Values stored by earlier builds must keep reading back.
    struct Case {
        std::string value;
        const char* extra;
        const char* stored;
    };
    const Case cases[] = {
        {"abc", "user42", "e442e932e474e6af"},
        {"8 chars!", "user42", "ee9656c7047eb5d1"},
        {"nine char", "user42", "4e5793439197869afa91ebbca8023894"},
        {"玩家 player one, level 99", "", "2e9ad5a87626b037bb5db418b85418de8dc981ced2082a5b7d2a70d4304531c4"},
        {"", "user42", ""},
    };
    for (const Case& c : cases) {
        const std::string stored = EncipherUserDefaultString(c.value, KeyFor(c.extra));
        EXPECT_EQ(stored, c.stored) << c.value;
        EXPECT_EQ(DecipherUserDefaultString(stored, KeyFor(c.extra)), c.value) << c.value;
    }
    EXPECT_EQ(ToHex(KeyFor("user42").data(), 8), "3420040570676677");
}

TEST(UserDefaultCipher, OnlyTheSameExtraTextReadsTheValueBack) {
    const std::string stored = EncipherUserDefaultString("secret", KeyFor("alice"));
    EXPECT_EQ(DecipherUserDefaultString(stored, KeyFor("alice")), "secret");
    EXPECT_NE(DecipherUserDefaultString(stored, KeyFor("alicf")), "secret");
    EXPECT_NE(DecipherUserDefaultString(stored, KeyFor("")), "secret");

    // Only the first 16 bytes of the extra text, up to a zero byte, enter the key.
    const std::string longExtra = EncipherUserDefaultString("secret", KeyFor("0123456789abcdefXYZ"));
    EXPECT_EQ(DecipherUserDefaultString(longExtra, KeyFor("0123456789abcdef-other")), "secret");
    EXPECT_EQ(DecipherUserDefaultString(stored, KeyFor(std::string_view("alice\0bob", 9))), "secret");
}

TEST(UserDefaultCipher, ValuesEndAtTheirFirstZeroByte) {
    const std::string stored = EncipherUserDefaultString(std::string_view("abc\0hidden", 10), KeyFor("x"));
    EXPECT_EQ(stored.size(), 16u);
    EXPECT_EQ(DecipherUserDefaultString(stored, KeyFor("x")), "abc");
}

TEST(UserDefaultCipher, StoredTextsOfTheWrongLengthReadAsEmptyAndOddDigitsAsZero) {
    const std::string stored = EncipherUserDefaultString("nine char", KeyFor("k"));
    ASSERT_EQ(stored.size(), 32u);
    for (size_t length : {size_t{0}, size_t{1}, size_t{15}, size_t{17}, size_t{31}}) {
        EXPECT_EQ(DecipherUserDefaultString(stored.substr(0, length), KeyFor("k")), "") << length;
    }
    EXPECT_EQ(DecipherUserDefaultString(stored.substr(0, 16), KeyFor("k")), "nine cha");

    std::string upper = stored;
    for (char& ch : upper) {
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    }
    EXPECT_EQ(DecipherUserDefaultString(upper, KeyFor("k")), "nine char");

    // Characters that are not hexadecimal digits count as 0: the same as a stored "00".
    EXPECT_EQ(DecipherUserDefaultString("zz" + stored.substr(2), KeyFor("k")),
              DecipherUserDefaultString("00" + stored.substr(2), KeyFor("k")));
}

}  // namespace
