// The device record, its ".zare99" file and its enciphered block.
#include "MobileManager.h"

#include "DataCenter/Encrypt.h"
#include "ProgramPaths.h"
#include "Settings/Settings.h"
#include "Socket/Packet.h"
#include "UniqueFile.h"

#include "platform/FileUtils.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>

namespace {

// Copies text into a fixed field, cut so the field keeps its terminating zero.
template <std::size_t N>
void setField(char (&field)[N], const std::string& text) {
    // The whole field is zeroed first and at most N - 1 bytes are copied, so the last byte stays
    // zero; a 20-character text in the 12-byte szMobile keeps its first 11 characters.
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

// The same mode is tried on the documents path and then on the writable path; null comes back only
// when both opens fail.
std::FILE* openFirst(const char* mode) {
    std::FILE* f = std::fopen(MobileManager::DocumentsVmidPath().c_str(), mode);
    if (!f) f = std::fopen(MobileManager::WritableVmidPath().c_str(), mode);
    return f;
}

}  // namespace

void FillDesktopMobileInfo(MobileInfo& info) {
    // Zeroing first leaves szSysVision, szVMID and szIMSI empty; only the type and three
    // placeholder fields are set here.
    std::memset(&info, 0, sizeof info);
    const halvora::DevicePlaceholders& placeholders = halvora::Settings::get().devicePlaceholders;
    info.cbSysType = static_cast<char>(kDesktopSysType);
    setField(info.szMobile, placeholders.mobile);
    setField(info.szIMEI, placeholders.imei);
    setField(info.szMobileType, placeholders.mobileType);
}

void ApplyVmid(MobileInfo& info, const void* bytes, std::size_t length) {
    std::memset(info.szVMID, 0, sizeof info.szVMID);
    // At most 32 bytes go into the 33-byte field, so its last byte stays zero; a null pointer or a
    // length of 0 leaves the VMID empty.
    if (bytes) std::memcpy(info.szVMID, bytes, std::min(length, kVmidLength));
    // Without a file the IMSI field ends up empty too: its placeholder is the VMID's start.
    std::memset(info.szIMSI, 0, sizeof info.szIMSI);
    // strnlen stops at the first zero or after 16 characters, so the 17-byte IMSI keeps its
    // terminator; a 32-character VMID gives its first 16.
    std::memcpy(info.szIMSI, info.szVMID, strnlen(info.szVMID, kImsiFromVmidLength));
}

void EncipherMobileInfo(const MobileInfo& info, std::uint32_t mask, const std::uint8_t key[8],
                        const std::uint8_t iv[8], std::uint8_t out[kMobileBlockSize]) {
    // The layout is 4 bytes of checksum, then the 130 record bytes at offset 4, then 2 zero bytes
    // that fill the block to 136.
    std::uint8_t block[kMobileBlockSize] = {};
    std::memcpy(block + 4, &info, sizeof info);
    std::uint32_t sum = 0;
    // Offsets 4 to 132 give 33 words covering bytes 4 to 135; the sum collects the masked words,
    // not the plain ones.
    for (std::size_t offset = 4; offset < kMobileBlockSize; offset += 4) {
        const std::uint32_t word = readU32(block + offset) ^ mask;
        writeU32(block + offset, word);
        sum ^= word;
    }
    // Word 0 holds the checksum and is left unmasked.
    writeU32(block, sum);
    DesCbcContext context{};
    DesSetKey(context, key, iv, kDesEncipher);
    // 136 bytes are exactly 17 eight-byte DES blocks, so no padding is needed.
    DesCbc(context, out, block, kMobileBlockSize);
}

MobileManager* MobileManager::getInstance() {
    // The lambda runs once, on the first call, so every caller gets a pointer whose Init has
    // already run.
    static MobileManager* instance = [] {
        MobileManager* manager = new MobileManager();
        manager->Init();
        return manager;
    }();
    return instance;
}

bool MobileManager::Init() {
    std::memset(&_info, 0, sizeof _info);
    LoadInfo();
    return true;
}

std::string MobileManager::DocumentsVmidPath() {
    return GetDocumentsPath() + kVmidFileName;
}

std::string MobileManager::WritableVmidPath() {
    return cocos2d::FileUtils::getInstance()->getWritablePath() + kVmidFileName;
}

const MobileInfo& MobileManager::LoadInfo() {
    try {
        // Each load starts from the placeholders, so a VMID from an earlier load never survives a
        // missing file.
        FillDesktopMobileInfo(_info);
        char vmid[kVmidLength] = {};
        std::size_t length = 0;
        // At most 32 bytes are read from the first location that opens; with no file the length
        // stays 0 and the VMID and IMSI end up empty.
        UniqueFile file(openFirst("rb"));
        if (file) length = std::fread(vmid, 1, kVmidLength, file.get());
        ApplyVmid(_info, vmid, length);
    } catch (const std::exception&) {
        // The record is used as it stands.
    }
    // The reference is to the member, so the next LoadInfo or EncryptInfo overwrites what the
    // caller holds.
    return _info;
}

bool MobileManager::EncryptInfo(std::uint8_t out[kMobileBlockSize]) {
    LoadInfo();
    const halvora::Settings& settings = halvora::Settings::get();
    std::uint8_t key[8] = {};
    std::uint8_t iv[8] = {};
    // A key or IV shorter than 8 bytes is padded with zeros, and a longer one is cut at 8.
    std::memcpy(key, settings.deviceKey.data(), std::min<std::size_t>(settings.deviceKey.size(), 8));
    std::memcpy(iv, settings.deviceIV.data(), std::min<std::size_t>(settings.deviceIV.size(), 8));
    EncipherMobileInfo(_info, settings.deviceMask, key, iv, out);
    return true;
}

bool MobileManager::WriteVMID(const std::string& text) {
    // "wb+" empties an existing file; the documents folder wins whenever it can be opened.
    UniqueFile file(openFirst("wb+"));
    if (!file) return false;
    const std::size_t length = std::strlen(text.c_str());
    // Empty text writes nothing but still leaves the file emptied, and the result then rests on
    // the flush alone.
    if (length > 0 && std::fwrite(text.data(), 1, length, file.get()) != length) return false;
    return std::fflush(file.get()) == 0;
}
