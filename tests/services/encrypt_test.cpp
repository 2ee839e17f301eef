// DES in its three forms and MD5 against answers of independent implementations, and the length rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "DataCenter/Encrypt.h"
#include "cipher_vectors.h"
#include "hex.h"

namespace {

// Runs one cipher over a whole vector with a fresh context per direction.
template <typename Context, typename SetKey, typename Cbc>
void CheckCbcBothWays(const CipherVector& v, SetKey setKey, Cbc cbc) {
    // out is sized to the plaintext because these ciphers add no padding; the vectors must already
    // be whole 8-byte blocks, or the call returns 1 as the length test shows.
    const std::vector<uint8_t> key = FromHex(v.key);
    const std::vector<uint8_t> iv = FromHex(v.iv);
    const std::vector<uint8_t> plain = FromHex(v.plain);
    std::vector<uint8_t> out(plain.size());

    Context encipher{};
    setKey(encipher, key.data(), iv.data(), kDesEncipher);
    ASSERT_EQ(cbc(encipher, out.data(), plain.data(), plain.size()), 0);
    EXPECT_EQ(ToHex(out), v.cbc) << "enciphering with key " << v.key;

    // The ciphertext is copied so that the deciphering call reads from a separate buffer while it
    // writes over out.
    const std::vector<uint8_t> cipher = out;
    // A second context is needed because the enciphering one has moved its chain past the IV, as
    // the chaining test shows.
    Context decipher{};
    setKey(decipher, key.data(), iv.data(), kDesDecipher);
    ASSERT_EQ(cbc(decipher, out.data(), cipher.data(), cipher.size()), 0);
    EXPECT_EQ(ToHex(out), v.plain) << "deciphering with key " << v.key;
}

TEST(Des, EcbMatchesOpensslInBothDirections) {
    for (const CipherVector& v : kDesVectors) {
        const std::vector<uint8_t> key = FromHex(v.key);
        const std::vector<uint8_t> plain = FromHex(v.plain);
        std::vector<uint8_t> out(plain.size());
        DesKeySchedule schedule;
        DesMakeSchedule(schedule, key.data(), kDesEncipher);
        ASSERT_EQ(DesEcb(schedule, out.data(), plain.data(), plain.size()), 0);
        EXPECT_EQ(ToHex(out), v.ecb) << "key " << v.key;

        // ECB takes no IV, so rebuilding the same schedule with only the direction flag changed is
        // enough to decipher.
        DesMakeSchedule(schedule, key.data(), kDesDecipher);
        ASSERT_EQ(DesEcb(schedule, out.data(), out.data(), out.size()), 0);  // in place
        EXPECT_EQ(ToHex(out), v.plain) << "key " << v.key;
    }
}

TEST(Des, CbcMatchesOpensslInBothDirections) {
    for (const CipherVector& v : kDesVectors) {
        CheckCbcBothWays<DesCbcContext>(v, DesSetKey, DesCbc);
    }
}

TEST(Des, TripleDesAndDesxMatchOpensslInBothDirections) {
    for (const CipherVector& v : kTripleDesVectors) {
        CheckCbcBothWays<TripleDesCbcContext>(v, TripleDesSetKey, TripleDesCbc);
    }
    for (const CipherVector& v : kDesxVectors) {
        CheckCbcBothWays<DesxCbcContext>(v, DesxSetKey, DesxCbc);
    }
}

TEST(Des, CbcChainCarriesOverBetweenCallsUntilTheVectorIsReset) {
    const CipherVector& v = kDesVectors[7];  // 64 bytes
    const std::vector<uint8_t> key = FromHex(v.key);
    const std::vector<uint8_t> iv = FromHex(v.iv);
    std::vector<uint8_t> data = FromHex(v.plain);

    DesCbcContext context{};
    DesSetKey(context, key.data(), iv.data(), kDesEncipher);
    // Eight calls of one block each. The context carries each ciphertext block forward as the next
    // chaining value, so the joined result must equal the one-call CBC answer.
    for (size_t offset = 0; offset < data.size(); offset += 8) {
        ASSERT_EQ(DesCbc(context, data.data() + offset, data.data() + offset, 8), 0);
    }
    EXPECT_EQ(ToHex(data), v.cbc);

    // DesResetIv puts the chain back to the IV given to DesSetKey. Enciphering the first plain
    // block again must then give the first 16 hex digits, or 8 bytes, of the CBC answer.
    DesResetIv(context);
    std::vector<uint8_t> again(8);
    const std::vector<uint8_t> plain = FromHex(v.plain);
    ASSERT_EQ(DesCbc(context, again.data(), plain.data(), 8), 0);
    EXPECT_EQ(ToHex(again), std::string(v.cbc, 16));
}

TEST(Des, LengthThatIsNotWholeBlocksIsRefusedAndWritesNothing) {
    const uint8_t key[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    const uint8_t in[16] = {};
    uint8_t out[16];
    std::memset(out, 0xAB, sizeof out);
    const std::string untouched = ToHex(out, sizeof out);

    DesCbcContext context{};
    DesSetKey(context, key, key, kDesEncipher);
    // 12 is not a multiple of 8, so it is refused with 1. A length of 0 is zero whole blocks and
    // returns 0. A length of 7 is refused by ECB as well.
    EXPECT_EQ(DesCbc(context, out, in, 12), 1);
    EXPECT_EQ(DesCbc(context, out, in, 0), 0);
    DesKeySchedule schedule;
    DesMakeSchedule(schedule, key, kDesEncipher);
    EXPECT_EQ(DesEcb(schedule, out, in, 7), 1);
    // out still holds only the 0xAB fill, so neither the refused calls nor the empty call wrote to
    // it.
    EXPECT_EQ(ToHex(out, sizeof out), untouched);

    // The refused call did not advance the chain.
    uint8_t first[8];
    ASSERT_EQ(DesCbc(context, first, in, 8), 0);
    // A fresh context with the same key and IV gives the first-block answer. Equality shows that
    // the refused 12-byte call and the empty call left the chain at the IV.
    DesCbcContext fresh{};
    DesSetKey(fresh, key, key, kDesEncipher);
    uint8_t expected[8];
    ASSERT_EQ(DesCbc(fresh, expected, in, 8), 0);
    EXPECT_EQ(ToHex(first, 8), ToHex(expected, 8));
}

TEST(Md5, DigestsMatchHashlib) {
    for (const DigestVector& v : kMd5Vectors) {
        const std::vector<uint8_t> message = FromHex(v.messageHex);
        // The messages may hold any byte, including zero, so they are passed as a string_view with
        // an explicit length instead of as C text.
        const std::string_view text(reinterpret_cast<const char*>(message.data()), message.size());
        EXPECT_EQ(MD5Hex(text), v.md5) << "message " << v.messageHex;
    }
}

TEST(Md5, StreamingInAnyPiecesGivesTheOneShotDigestAndFinalResets) {
    const std::vector<uint8_t> message = FromHex(kMd5Vectors[14].messageHex);  // 1000 bytes
    // The sizes lie below, at and just above the 64-byte MD5 block, so partial blocks are carried
    // across Update calls in every way.
    const size_t pieces[] = {1, 7, 55, 64, 65, 130};
    MD5 md5;
    for (size_t piece : pieces) {
        for (size_t offset = 0; offset < message.size(); offset += piece) {
            // std::min shortens the last piece. For example, pieces of 7 end at 994 with 1000 -
            // 994 = 6 bytes.
            md5.Update(message.data() + offset, std::min(piece, message.size() - offset));
        }
        uint8_t digest[16];
        md5.Final(digest);  // also readies md5 for the next round
        EXPECT_EQ(ToHex(digest, 16), kMd5Vectors[14].md5) << "pieces of " << piece;
    }
}

TEST(Md5, HexOfTextHashesUpToTheFirstZeroByteWhateverItsLength) {
    struct Case {
        std::string text;
        const char* md5;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        // 80 characters: longer than the old fixed block, hashed whole.
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {std::string("abc\0def", 7), "900150983cd24fb0d6963f7d28e17f72"},
    };
    for (const Case& c : cases) {
        char out[33];
        // The 'x' fill lets the check prove that the 32 hex digits are followed by a written zero
        // byte in the 33rd place.
        std::memset(out, 'x', sizeof out);
        MD5Hex(c.text.c_str(), out);
        EXPECT_EQ(std::string(out, 33), std::string(c.md5) + '\0');
    }
}

}  // namespace
