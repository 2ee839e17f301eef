// The device record as the scripts and the servers see it: ".zare99", gg.GetMobileInfo, gg.WriteVMID and
// gg.EncryptMobileInfo.
#include "gg_fixture.h"

#include "MobileManager.h"
#include "Settings/Settings.h"
#include "hex.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace {

// Builds the i-th 32-bit word little-endian from bytes 4i..4i+3, with byte 4i+3 most significant:
// bytes 01 00 00 00 give 1. Nothing checks bounds, so the block must hold at least 4i+4 bytes.
std::uint32_t word(const std::string& block, std::size_t i) {
    std::uint32_t w = 0;
    for (int k = 3; k >= 0; --k)
        w = w << 8 | static_cast<unsigned char>(block[4 * i + k]);
    return w;
}

// Deciphers with the openssl command line, independent of the program's own DES.
std::string opensslDecipher(const std::string& cipher, const std::string& key, const std::string& iv) {
    // The process id in the name keeps test processes running side by side from writing the same
    // file.
    const auto path = std::filesystem::temp_directory_path() / ("gg_cipher_" + std::to_string(::getpid()));
    std::ofstream(path, std::ios::binary) << cipher;
    // -nopad fits because callers pass whole 8-byte blocks (136 = 17 × 8). DES sits in OpenSSL 3's
    // legacy provider, so it is loaded next to the default one. Key and IV go in as hex.
    const std::string command = "openssl enc -d -des-cbc -provider legacy -provider default -nopad -K " +
                                ToHex(key) + " -iv " + ToHex(iv) + " -in " + path.string();
    std::string plain;
    // If popen or openssl fails, the text stays empty or short, and the caller's size assertion
    // reports it.
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            plain.append(buffer, n);
        ::pclose(pipe);
    }
    std::filesystem::remove(path);
    return plain;
}

}  // namespace

TEST_F(GgTest, MobileInfoTableFollowsTheVmidFile) {
    const auto& placeholders = halvora::Settings::get().devicePlaceholders;
    struct Case {
        const char* name;
        bool write;
        std::string content;
        std::string vmid;
        std::string imsi;
    };
    // Forty characters are more than either field holds: the VMID keeps its first 32 and the IMSI
    // its first 16.
    const std::string forty = "0123456789abcdefghijABCDEFGHIJ0123456789";
    const Case cases[] = {
        {"forty characters", true, forty, forty.substr(0, 32), forty.substr(0, 16)},
        {"two characters", true, "ab", "ab", "ab"},
        {"no file", false, "", "", ""},
    };
    // Both possible VMID files are removed first, so no case sees a file left by an earlier case
    // or in the writable fallback folder.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(vmidPath());
        std::filesystem::remove(MobileManager::WritableVmidPath());
        if (c.write) writeVmidFile(c.content);
        run("info = gg.GetMobileInfo()");
        EXPECT_EQ(eval("info.cbSysType"), "3");
        EXPECT_EQ(eval("info.szMobile"), placeholders.mobile);
        EXPECT_EQ(eval("info.szIMEI"), placeholders.imei);
        EXPECT_EQ(eval("info.szIMSI"), c.imsi);
        EXPECT_EQ(eval("info.szVMID"), c.vmid);
        EXPECT_EQ(eval("info.szMobileType"), placeholders.mobileType);
        EXPECT_EQ(eval("info.szSysVision"), "");
    }
    // Drops the script's table so no reference outlives the test.
    run("info = nil");
}

TEST_F(GgTest, RecordLayoutIsByteExact) {
    writeVmidFile("ab");
    const MobileInfo& info = MobileManager::getInstance()->LoadInfo();
    // Reads the record as raw bytes, the way it is sent. Byte 0 is the system type, and the
    // strings follow at fixed offsets.
    const auto* bytes = reinterpret_cast<const unsigned char*>(&info);
    const auto& placeholders = halvora::Settings::get().devicePlaceholders;
    EXPECT_EQ(bytes[0], 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes + 1)), placeholders.mobile);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes + 13)), placeholders.imei);
    // Offset 30 holds the IMSI and 47 the VMID; a two-character VMID fills both.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes + 30)), "ab");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes + 47)), "ab");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes + 80)), placeholders.mobileType);
    // Offset 97 starts the system version, which is empty.
    EXPECT_EQ(bytes[97], 0);
    // Every byte behind a field's text is zero.
    const int fieldEnds[][2] = {{1, 13}, {13, 30}, {30, 47}, {47, 80}, {80, 97}, {97, 130}};
    for (const auto& f : fieldEnds) {
        // strlen relies on every field ending in a zero inside its span. For "ab" at 30, textEnd
        // is 32, so bytes 32..46 must all be zero.
        const std::size_t textEnd = f[0] + std::strlen(reinterpret_cast<const char*>(bytes + f[0]));
        for (int i = static_cast<int>(textEnd); i < f[1]; ++i)
            EXPECT_EQ(bytes[i], 0) << "offset " << i;
    }
}

TEST_F(GgTest, WrittenVmidIsSeenAtOnce) {
    EXPECT_EQ(eval("gg.WriteVMID('first-installation-id')"), "true");
    EXPECT_EQ(eval("gg.GetMobileInfo().szVMID"), "first-installation-id");
    EXPECT_EQ(eval("gg.WriteVMID('second')"), "true");  // the file is emptied, not overwritten in place
    EXPECT_EQ(eval("gg.GetMobileInfo().szVMID"), "second");
    // The IMSI is taken from the same VMID text. "second" fits in the 16 characters, so it comes
    // back whole.
    EXPECT_EQ(eval("gg.GetMobileInfo().szIMSI"), "second");
}

// Nothing can be created under /proc, so the write has to land in the writable folder.
TEST_F(GgTest, VmidFileFallsBackToTheWritableFolder) {
    // A documents folder where no file can be made: the writable folder takes the file.
    ::setenv("XDG_DOCUMENTS_DIR", "/proc", 1);
    // A file left from an earlier run would make the later read prove nothing.
    std::filesystem::remove(MobileManager::WritableVmidPath());
    EXPECT_EQ(eval("gg.WriteVMID('kept-in-writable')"), "true");
    EXPECT_EQ(eval("gg.GetMobileInfo().szVMID"), "kept-in-writable");
    // Reads the file back from disk to show where the value was written, not just what the library
    // returns.
    std::ifstream file(MobileManager::WritableVmidPath());
    std::string content;
    std::getline(file, content);
    EXPECT_EQ(content, "kept-in-writable");
    std::filesystem::remove(MobileManager::WritableVmidPath());
}

TEST_F(GgTest, EncryptedInfoDeciphersToTheMaskedRecord) {
    writeVmidFile("0123456789abcdefghijABCDEFGHIJ0123456789");
    lua_getglobal(L, "gg");
    lua_getfield(L, -1, "EncryptMobileInfo");
    ASSERT_EQ(lua_pcall(L, 0, 1, 0), 0);
    size_t length = 0;
    const char* data = lua_tolstring(L, -1, &length);
    const std::string block(data, length);
    // Pops the result and the gg table pushed above.
    lua_pop(L, 2);

    // 147 bytes are 136 enciphered bytes, 17 DES blocks, followed by 11 zero bytes.
    ASSERT_EQ(block.size(), 147u);
    EXPECT_EQ(block.substr(136), std::string(11, '\0'));
    const halvora::Settings& settings = halvora::Settings::get();
    const std::string plain = opensslDecipher(block.substr(0, 136), settings.deviceKey, settings.deviceIV);
    ASSERT_EQ(plain.size(), 136u) << "openssl could not decipher";

    // The 130-byte record padded with two zeros makes 132 bytes, which is 33 words. The
    // plaintext's 34 words are a checksum word followed by these 33, each masked.
    std::string record(130, '\0');
    std::memcpy(record.data(), &MobileManager::getInstance()->LoadInfo(), 130);
    record += std::string(2, '\0');
    std::uint32_t sum = 0;
    // Word i of the plaintext, XORed with deviceMask, must equal record word i-1. The XOR of all
    // masked words must equal word 0.
    for (std::size_t i = 1; i < 34; ++i) {
        const std::uint32_t masked = word(plain, i);
        sum ^= masked;
        EXPECT_EQ(masked ^ settings.deviceMask, word(record, i - 1)) << "word " << i;
    }
    EXPECT_EQ(word(plain, 0), sum);
}
