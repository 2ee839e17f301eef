// MD5 and its lower-case hexadecimal form, as the scripts' functions name them, over the engine's digest.
#include "DataCenter/Encrypt.h"

#include <cstring>

void MD5::Init() {
    md5_.reset();
}

void MD5::Update(const void* data, size_t length) {
    md5_.update(data, length);
}

void MD5::Final(uint8_t digest[16]) {
    md5_.finish(digest);
}

std::string MD5Hex(std::string_view data) {
    cocos2d::Md5 md5;
    md5.update(data.data(), data.size());
    return md5.finishHex();
}

void MD5Hex(const char* text, char out[33]) {
    const std::string hex = MD5Hex(std::string_view(text != nullptr ? text : ""));
    std::memcpy(out, hex.c_str(), 33);
}
