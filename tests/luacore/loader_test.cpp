// Script files: extension order, the require loader, byte-order marks and encrypted scripts.
#include "LuaTestFixture.h"
#include "ScriptFolder.h"
#include "WholeFiles.h"
#include "xxtea.h"

#include <memory>
#include <minizip/zip.h>
#include <vector>

using namespace cocos2d;

namespace {

// A 15-byte key and a 9-byte sign: these lengths are the ones passed to setXxteaKeyAndSign and
// xxteaEncrypt below.
const char kKey[] = "TestKey-0123456";
const char kSign[] = "BbhrTbtiZ";

// Builds a file as the loader expects an encrypted script: the sign followed by the ciphertext,
// with n as the ciphertext length.
std::string encrypt(const std::string& plain) {
    int32_t n = 0;
    std::unique_ptr<unsigned char[]> out(xxteaEncrypt(reinterpret_cast<const unsigned char*>(plain.data()),
                                                      static_cast<int32_t>(plain.size()),
                                                      reinterpret_cast<const unsigned char*>(kKey), 15, &n));
    return std::string(kSign) + std::string(reinterpret_cast<char*>(out.get()), n);
}

}  // namespace

// Each test gets its own ScriptFolder named after it. __G__TRACKBACK__ appends every error message
// to caught, so plain and encrypted runs can compare their errors.
class LoaderTest : public LuaTest {
protected:
    void SetUp() override {
        LuaTest::SetUp();
        files =
            std::make_unique<ScriptFolder>(::testing::UnitTest::GetInstance()->current_test_info()->name());
        run("caught = {} function __G__TRACKBACK__(msg) caught[#caught + 1] = tostring(msg) return msg end");
    }
    void TearDown() override {
        // The folder is dropped before the base teardown.
        files.reset();
        LuaTest::TearDown();
    }
    std::unique_ptr<ScriptFolder> files;
};

TEST_F(LoaderTest, CompiledNameIsTriedBeforeTheSource) {
    files->write("x/main.lua", "return 1");
    files->write("x/main.luac", "return 2");
    // When both exist, the .luac file wins, even for a name that asks for .lua.
    EXPECT_EQ(engine->executeScriptFile("x/main.lua"), 2);
    // A name without an extension is tried as .luac first and then as .lua.
    EXPECT_EQ(engine->executeScriptFile("x/main"), 2);
    files->remove("x/main.luac");
    EXPECT_EQ(engine->executeScriptFile("x/main"), 1);
    files->write("a.lua", "return 5");
    EXPECT_EQ(engine->executeScriptFile("a.luac.lua"), 5);  // cut at ".luac"
    // A file that is not found gives 0.
    EXPECT_EQ(engine->executeScriptFile("missing.lua"), 0);
    // A full path works as well as a path relative to the search paths.
    EXPECT_EQ(engine->executeScriptFile(files->path("a.lua").c_str()), 5);
}

TEST_F(LoaderTest, RequireSearchesPackagePathEntriesThroughTheSearchPaths) {
    files->write("a/b.luac", "return 'compiled'");
    files->write("a/b.lua", "return 'source'");
    files->write("lib/m.lua", "return 'from lib'");
    // Each '?' takes the module name with dots turned into slashes, so a.b becomes a/b. Within
    // that entry .luac is found before .lua, and the second entry reaches lib/m.lua.
    run("package.path = '?.lua;./lib/?.lua'");
    EXPECT_EQ(eval("require('a.b')"), "compiled");
    EXPECT_EQ(eval("require('m')"), "from lib");
}

TEST_F(LoaderTest, EmptyFileGivesNoLoaderResult) {
    // An empty file gives require no loader, so it fails with the usual not-found message.
    files->write("empty.lua", "");
    run("package.path = '?.lua'");
    run("ok, err = pcall(require, 'empty')");
    EXPECT_EQ(eval("ok"), "false");
    EXPECT_NE(eval("err").find("module 'empty' not found"), std::string::npos);
}

TEST_F(LoaderTest, ByteOrderMarkIsSkipped) {
    files->write("bom.lua", "\xEF\xBB\xBFreturn 7");
    EXPECT_EQ(engine->executeScriptFile("bom.lua"), 7);
    // A file holding only two bytes of the byte-order mark runs to 0.
    files->write("short.lua", "\xEF\xBB");
    EXPECT_EQ(engine->executeScriptFile("short.lua"), 0);
}

TEST_F(LoaderTest, EncryptedScriptRunsExactlyLikeItsPlainText) {
    stack->setXxteaKeyAndSign(kKey, 15, kSign, 9);
    struct Case {
        const char* source;
        int result;
    } cases[] = {
        {"return 40 + 2", 42}, {"\xEF\xBB\xBFreturn 3", 3}, {"", 0}, {"return 1 +", 0}, {"error('e')", 0}};
    for (const auto& c : cases) {
        run("caught = {}");
        files->write("s.lua", c.source);
        int plain = engine->executeScriptFile("s.lua");
        std::string plainErrors = eval("table.concat(caught, '|')");
        run("caught = {}");
        files->write("s.lua", encrypt(c.source));
        EXPECT_EQ(engine->executeScriptFile("s.lua"), plain) << c.source;
        EXPECT_EQ(plain, c.result) << c.source;
        EXPECT_EQ(eval("table.concat(caught, '|')"), plainErrors) << c.source;
    }
    // A syntax error reads the same through require, encrypted or not.
    run("package.path = '?.lua'");
    files->write("bad.lua", "local x = = 1");
    std::string plainMessage = eval("select(2, pcall(require, 'bad'))");
    files->write("bad.lua", encrypt("local x = = 1"));
    EXPECT_EQ(eval("select(2, pcall(require, 'bad'))"), plainMessage);
    EXPECT_NE(plainMessage.find("bad.lua\"]:1: unexpected symbol near '='"), std::string::npos)
        << plainMessage;
}

TEST_F(LoaderTest, SignWithoutValidCiphertextFailsAndPlainFilesStillLoad) {
    stack->setXxteaKeyAndSign(kKey, 15, kSign, 9);
    // The sign followed by seven bytes is not valid ciphertext, so running the file gives 0.
    files->write("broken.lua", std::string(kSign) + "1234567");
    EXPECT_EQ(engine->executeScriptFile("broken.lua"), 0);
    files->write("plain.lua", "return 9");
    EXPECT_EQ(engine->executeScriptFile("plain.lua"), 9);
    run("package.path = '?.lua'");
    // Through require the same file fails with a message that says it cannot be decrypted.
    EXPECT_NE(eval("select(2, pcall(require, 'broken'))").find("cannot be decrypted"), std::string::npos);
    // Without a key the sign is just text, which does not compile.
    stack->clearXxteaKeyAndSign();
    files->write("enc.lua", encrypt("return 1"));
    // Without a key, the encrypted file is read as source and fails to compile, giving 0.
    EXPECT_EQ(engine->executeScriptFile("enc.lua"), 0);
}

// The published XXTEA block routine, written independently, to craft ciphertexts with chosen length words.
namespace {
// Encrypts n 32-bit words in place over q = 6 + 52 / n rounds; for example, 4 words take 6 + 13 =
// 19 rounds.
void referenceEncrypt(uint32_t* v, int n, const uint32_t k[4]) {
    uint32_t y, z = v[n - 1], sum = 0, e;
    int p, q = 6 + 52 / n;
    while (q-- > 0) {
        sum += 0x9E3779B9;
        e = (sum >> 2) & 3;
        for (p = 0; p < n; p++) {
            y = v[(p + 1) % n];
            z = v[p] += (((z >> 5 ^ y << 2) + (y >> 3 ^ z << 4)) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z)));
        }
    }
}

// The 15 key bytes fill four words, with the last byte left zero. The words are encrypted and
// returned as their raw bytes.
std::string rawCipher(std::vector<uint32_t> words) {
    uint32_t k[4] = {};
    std::memcpy(k, kKey, 15);  // little-endian host
    referenceEncrypt(words.data(), static_cast<int>(words.size()), k);
    return std::string(reinterpret_cast<const char*>(words.data()), words.size() * 4);
}
}  // namespace

// The last plaintext word holds the length. With 12 data bytes ahead of it, 9 and 12 are accepted,
// while 8, 13 and 0xFFFFFFFF are refused.
TEST(Xxtea, LengthWordMustFitTheLastWords) {
    struct Case {
        uint32_t lengthWord;
        bool accepted;
    } cases[] = {{16 - 7, true}, {16 - 4, true}, {16 - 3, false}, {16 - 8, false}, {0xFFFFFFFF, false}};
    for (const auto& c : cases) {
        std::string cipher = rawCipher({0x64636261, 0x68676665, 0x6c6b6a69, c.lengthWord});
        int32_t n = -1;
        std::unique_ptr<unsigned char[]> out(
            xxteaDecrypt(reinterpret_cast<const unsigned char*>(cipher.data()), 16,
                         reinterpret_cast<const unsigned char*>(kKey), 15, &n));
        EXPECT_EQ(out != nullptr, c.accepted) << c.lengthWord;
        if (out) {
            // An accepted length yields that many leading bytes of "abcdefghijkl".
            EXPECT_EQ(std::string(reinterpret_cast<char*>(out.get()), n), std::string("abcdefghijkl", n));
        } else {
            // A refused buffer sets n to 0.
            EXPECT_EQ(n, 0);
        }
    }
    // A single 4-byte word is refused.
    unsigned char tiny[4] = {1, 2, 3, 4};
    int32_t n = -1;
    EXPECT_EQ(xxteaDecrypt(tiny, 4, reinterpret_cast<const unsigned char*>(kKey), 15, &n), nullptr);
}

TEST(Xxtea, RoundTripMatchesTheReferenceForEveryLength) {
    // One byte upwards: an empty text is a single word, which the block cipher leaves as it is.
    for (int len = 1; len <= 41; ++len) {
        std::string plain;
        for (int i = 0; i < len; ++i)
            plain += static_cast<char>('A' + i);
        int32_t n = 0;
        std::unique_ptr<unsigned char[]> enc(
            xxteaEncrypt(reinterpret_cast<const unsigned char*>(plain.data()), len,
                         reinterpret_cast<const unsigned char*>(kKey), 15, &n));
        ASSERT_EQ(n % 4, 0);
        // The data words round the length up, plus one length word. For example, len 5 gives 2 + 1
        // = 3 words, with the last word set to 5.
        std::vector<uint32_t> words((len + 3) / 4 + 1, 0);
        std::memcpy(words.data(), plain.data(), len);
        words.back() = static_cast<uint32_t>(len);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(enc.get()), n), rawCipher(words)) << len;
        int32_t m = -1;
        std::unique_ptr<unsigned char[]> dec(
            xxteaDecrypt(enc.get(), n, reinterpret_cast<const unsigned char*>(kKey), 15, &m));
        ASSERT_TRUE(dec) << len;
        EXPECT_EQ(std::string(reinterpret_cast<char*>(dec.get()), m), plain);
        // The decrypted buffer carries a zero byte after its m bytes.
        EXPECT_EQ(dec[m], 0);
    }
}

namespace {
// Writes each entry deflated into a new archive at path, then returns the archive's bytes.
std::string zipOf(const std::vector<std::pair<std::string, std::string>>& entries, const std::string& path) {
    zipFile zf = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    for (const auto& e : entries) {
        zipOpenNewFileInZip(zf, e.first.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                            Z_DEFAULT_COMPRESSION);
        zipWriteInFileInZip(zf, e.second.data(), static_cast<unsigned>(e.second.size()));
        zipCloseFileInZip(zf);
    }
    zipClose(zf, nullptr);
    return readFile(path);
}
}  // namespace

TEST_F(LoaderTest, ZipBundleEntriesArePreloadedUnderDottedNames) {
    std::string archive = zipOf({{"app/main.lua", "return 'main'"},
                                 {"app/util.luac", "return 'util'"},
                                 {"broken.lua", "return +"},
                                 {"notes.txt", "return 'notes'"}},
                                files->path("bundle.zip"));
    // The archive is found by a name relative to the search paths.
    EXPECT_TRUE(stack->loadChunksFromZip("bundle.zip"));
    EXPECT_EQ(eval("require('app.main')"), "main");
    EXPECT_EQ(eval("require('app.util')"), "util");
    // An entry that does not compile is not preloaded.
    EXPECT_EQ(eval("package.preload['broken']"), "nil");
    // notes.txt is preloaded under its name unchanged, as a function.
    EXPECT_EQ(eval("type(package.preload['notes.txt'])"), "function");
    EXPECT_FALSE(stack->loadChunksFromZip("no_such.zip"));

    stack->setXxteaKeyAndSign(kKey, 15, kSign, 9);
    // The whole archive is encrypted as one file, and it still loads once key and sign are set.
    files->write("sealed.zip", encrypt(zipOf({{"sealed.lua", "return 'sealed'"}}, files->path("tmp.zip"))));
    EXPECT_TRUE(stack->loadChunksFromZip("sealed.zip"));
    EXPECT_EQ(eval("require('sealed')"), "sealed");
    files->write("garbage.zip", "not a zip at all");
    // Bytes that are not an archive make the load return false.
    EXPECT_FALSE(stack->loadChunksFromZip("garbage.zip"));
}
