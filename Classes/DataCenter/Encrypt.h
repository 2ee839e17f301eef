// DES (single, triple EDE and DESX) in ECB and CBC mode, and MD5: plain functions over caller-owned contexts.
#pragma once

#include "base/Md5.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Direction of a DES context.
constexpr int kDesDecipher = 0;
constexpr int kDesEncipher = 1;

// The sixteen 48-bit round keys of one DES key, in the order one direction applies them.
struct DesKeySchedule {
    uint64_t subkeys[16];
};

struct DesCbcContext {
    DesKeySchedule schedule;
    uint32_t chain[2];
    uint32_t savedIv[2];
    int direction;
};

struct TripleDesCbcContext {
    DesKeySchedule schedules[3];  // applied in this order for the context's direction
    uint32_t chain[2];
    uint32_t savedIv[2];
    int direction;
};

struct DesxCbcContext {
    DesKeySchedule schedule;
    uint32_t chain[2];
    uint32_t inWhitening[2];
    uint32_t outWhitening[2];
    uint32_t savedIv[2];
    int direction;
};

// Builds the schedule of an 8-byte key for one direction; the key's parity bits are ignored.
void DesMakeSchedule(DesKeySchedule& schedule, const uint8_t key[8], int direction);

// ECB: every 8-byte block on its own. length must be a multiple of 8, else 1 is returned and out is
// untouched; 0 on success. out may equal in.
int DesEcb(const DesKeySchedule& schedule, uint8_t* out, const uint8_t* in, size_t length);

// CBC with one key. The same length rule as DesEcb; no padding is added or removed. out may equal in.
void DesSetKey(DesCbcContext& context, const uint8_t key[8], const uint8_t iv[8], int direction);
int DesCbc(DesCbcContext& context, uint8_t* out, const uint8_t* in, size_t length);
void DesResetIv(DesCbcContext& context);

// Three-key EDE: key bytes 0-7, 8-15 and 16-23.
void TripleDesSetKey(TripleDesCbcContext& context, const uint8_t key[24], const uint8_t iv[8], int direction);
int TripleDesCbc(TripleDesCbcContext& context, uint8_t* out, const uint8_t* in, size_t length);
void TripleDesResetIv(TripleDesCbcContext& context);

// DESX: key bytes 0-7 the DES key, 8-15 the input whitening, 16-23 the output whitening.
void DesxSetKey(DesxCbcContext& context, const uint8_t key[24], const uint8_t iv[8], int direction);
int DesxCbc(DesxCbcContext& context, uint8_t* out, const uint8_t* in, size_t length);
void DesxResetIv(DesxCbcContext& context);

// Streaming MD5; Final writes the digest and leaves the object ready for a new message.
class MD5 {
public:
    void Init();
    void Update(const void* data, size_t length);
    void Final(uint8_t digest[16]);

private:
    cocos2d::Md5 md5_;
};

// MD5 of text up to its first zero byte, as 32 lower-case hexadecimal digits and a terminating zero.
void MD5Hex(const char* text, char out[33]);
// MD5 of all the bytes given, as 32 lower-case hexadecimal digits.
std::string MD5Hex(std::string_view data);
