// Enciphered user-default strings: stored lengths, reading back by the extra text, the key material checked
// by deciphering the stored text with the openssl command line.
#include "PlatsvcHelpers.h"

#include "EncryptedUserDefault.h"
#include "hex.h"

#include "base/UserDefault.h"

#include <gtest/gtest.h>

namespace {

// Reads the stored text behind a key straight from UserDefault, without deciphering, so the tests
// can inspect the enciphered form itself.
std::string stored(const std::string& key) {
    return cocos2d::UserDefault::getInstance()->getStringForKey(key.c_str());
}

TEST(EncryptedUserDefault, StoredTextsAreWholeBlocksOfLowerCaseHex) {
    struct Case {
        std::string value;
        size_t digits;
    } cases[] = {{"abc", 16}, {"12345678", 16}, {"123456789", 32}, {"", 0}};
    for (const Case& c : cases) {
        SetEncryptedString("len", c.value, "extra");
        std::string text = stored("len");
        EXPECT_EQ(text.size(), c.digits) << c.value;
        EXPECT_EQ(text.find_first_not_of("0123456789abcdef"), std::string::npos) << text;
        // Every case, the empty value included, must read back unchanged when the same extra text
        // is given.
        EXPECT_EQ(GetEncryptedString("len", "extra"), c.value);
    }
}

TEST(EncryptedUserDefault, OnlyTheSameExtraTextReadsTheValueBack) {
    SetEncryptedString("account", "player-0042", "uid:77");
    EXPECT_EQ(GetEncryptedString("account", "uid:77"), "player-0042");
    // A different extra text, or an empty one, changes the key, so the stored value does not come
    // back.
    EXPECT_NE(GetEncryptedString("account", "uid:78"), "player-0042");
    EXPECT_NE(GetEncryptedString("account", ""), "player-0042");
    EXPECT_EQ(GetEncryptedString("never-stored", "uid:77"), "");
    cocos2d::UserDefault::getInstance()->setStringForKey("broken", "abcdef");  // not whole blocks
    // "abcdef" decodes to three bytes, which is not a multiple of eight, so reading it gives the
    // empty string, as a key that was never stored does.
    EXPECT_EQ(GetEncryptedString("broken", "uid:77"), "");
}

TEST(EncryptedUserDefault, TheStoredTextIsDesCbcUnderThePlaceholderMaskAndExtraKey) {
    const std::string value = "secret-value";
    const std::string extra = "abc";
    SetEncryptedString("independent", value, extra);

    // The test settings: IMEI placeholder "PCID" (its 17-byte field is zero-filled), and the mask.
    std::string material = std::string("PCID") + std::string(12, '\0');
    std::string mask = FromHexText("b3436619a54d89bc1029ef1e8465037d");
    for (size_t i = 0; i < 16; ++i)
        material[i] = static_cast<char>(material[i] ^ mask[i] ^ (i < extra.size() ? extra[i] : 0));
    std::string key = ToHex(material.substr(0, 8));

    ScratchFolder folder("des");
    // openssl reads binary input, so the stored hex text is turned back into bytes first.
    writeFile(folder / "in", FromHexText(stored("independent")));
    // -nopad is used because the plain text is zero-filled to the block size, not padded in the
    // usual way. DES-CBC lives in OpenSSL's legacy provider, so that provider is loaded next to
    // the default one.
    ASSERT_EQ(
        platsvc::runArgv({"openssl", "enc", "-d", "-des-cbc", "-provider", "legacy", "-provider", "default",
                          "-nopad", "-K", key, "-iv", key, "-in", folder / "in", "-out", folder / "out"}),
        0);
    // "secret-value" is 12 bytes; the next multiple of eight is 16, so four zero bytes follow the
    // value.
    EXPECT_EQ(readFile(folder / "out"), value + std::string(4, '\0'));
}

}  // namespace
